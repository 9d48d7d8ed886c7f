// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "gameplay/vant/entity/state/SpawnerSystem.h"
#include "gameplay/vant/entity/state/StateMachineEmitterSystem.h"
#include "gameplay/vant/entity/state/StateMachineTransitionSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Vant {

SpawnerSystem::~SpawnerSystem() = default;
StateMachineEmitterSystem::~StateMachineEmitterSystem() = default;

} // namespace Vant

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Vant::SpawnerSystem);
VANT_INSTANTIATE_TYPE(Vant::StateMachineEmitterSystem);
VANT_INSTANTIATE_TYPE(Vant::StateMachineTransitionSystem);
