// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "gameplay/vant/entity/state/SpawnerSystem.h"
#include "gameplay/vant/entity/state/StateMachineEmitterSystem.h"

namespace Vant {

SpawnerSystem::~SpawnerSystem() = default;
StateMachineEmitterSystem::~StateMachineEmitterSystem() = default;

} // namespace Vant
