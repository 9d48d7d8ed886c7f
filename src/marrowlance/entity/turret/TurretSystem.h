#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {
class PhysicsSystem;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class TurretSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(TurretSystem)
    explicit TurretSystem(Vant::PhysicsSystem* physics);
    ~TurretSystem() override;
};

} // namespace Marrowlance
