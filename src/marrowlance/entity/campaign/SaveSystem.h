#pragma once

#include "engine/vant/entity/System.h"

namespace Marrowlance {
class GameplayState;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class SaveSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(SaveSystem)
    explicit SaveSystem(GameplayState* state);
    ~SaveSystem() override;
};

} // namespace Marrowlance
