#pragma once

#include "engine/vant/entity/System.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Marrowlance {
class GameplayState;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class PauseSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(PauseSystem)
    explicit PauseSystem(GameplayState* state);
    // Without a gameplay state.
    PauseSystem();
    ~PauseSystem() override;
};

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::PauseSystem);
