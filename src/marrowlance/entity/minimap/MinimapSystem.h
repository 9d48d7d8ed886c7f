#pragma once

#include "engine/vant/entity/System.h"

namespace Marrowlance {
class GameplayState;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class MinimapSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(MinimapSystem)
    explicit MinimapSystem(GameplayState* state);
    ~MinimapSystem() override;
};

} // namespace Marrowlance
