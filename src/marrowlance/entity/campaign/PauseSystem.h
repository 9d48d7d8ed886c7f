#pragma once

#include "engine/vant/entity/System.h"

namespace Marrowlance {
class GameplayState;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class PauseSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(PauseSystem)
    explicit PauseSystem(GameplayState* state);
    ~PauseSystem() override;
};

} // namespace Marrowlance
