#pragma once

#include "engine/vant/entity/System.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class AttackTargetSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(AttackTargetSystem)
    ~AttackTargetSystem() override;
};

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::AttackTargetSystem);
