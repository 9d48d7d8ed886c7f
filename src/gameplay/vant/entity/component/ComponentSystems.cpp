// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "gameplay/vant/entity/component/HealthSystem.h"
#include "gameplay/vant/entity/component/TimerSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Vant {

HealthSystem::~HealthSystem() = default;
TimerSystem::~TimerSystem() = default;

} // namespace Vant

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Vant::HealthSystem);
VANT_INSTANTIATE_TYPE(Vant::TimerSystem);
