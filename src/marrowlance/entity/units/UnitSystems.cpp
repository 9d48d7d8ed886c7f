// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/units/AIInfluenceMapSystem.h"
#include "marrowlance/entity/units/AIUnitsSystem.h"
#include "marrowlance/entity/units/AIWaveMovementSystem.h"
#include "marrowlance/entity/units/AttackTargetSystem.h"
#include "marrowlance/entity/units/CanoptrixSystem.h"
#include "marrowlance/entity/units/DroneSystem.h"
#include "marrowlance/entity/units/EggSystem.h"
#include "marrowlance/entity/units/IsAliveCheckerSystem.h"
#include "marrowlance/entity/units/NeutralUnitSystem.h"
#include "marrowlance/entity/units/ResurrectUnitSystem.h"
#include "marrowlance/entity/units/StunSystem.h"
#include "marrowlance/entity/units/SwarmUnitControllerSystem.h"
#include "marrowlance/entity/units/WaveSystem.h"

namespace Marrowlance {

AIInfluenceMapSystem::~AIInfluenceMapSystem() = default;
AIUnitsSystem::~AIUnitsSystem() = default;
AIWaveMovementSystem::~AIWaveMovementSystem() = default;
AttackTargetSystem::~AttackTargetSystem() = default;
CanoptrixSystem::~CanoptrixSystem() = default;
DroneSystem::~DroneSystem() = default;
EggSystem::~EggSystem() = default;
IsAliveCheckerSystem::~IsAliveCheckerSystem() = default;
NeutralUnitSystem::NeutralUnitSystem() = default;
NeutralUnitSystem::~NeutralUnitSystem() = default;
ResurrectUnitSystem::~ResurrectUnitSystem() = default;
StunSystem::~StunSystem() = default;
SwarmUnitControllerSystem::SwarmUnitControllerSystem(std::uint64_t) {}
SwarmUnitControllerSystem::~SwarmUnitControllerSystem() = default;
WaveSystem::~WaveSystem() = default;

} // namespace Marrowlance
