// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/turret/ChargeTargetCheckerSystem.h"
#include "marrowlance/entity/turret/ChargeTargetFinderSystem.h"
#include "marrowlance/entity/turret/CheckTargetDistanceSystem.h"
#include "marrowlance/entity/turret/DashTargetFinderSystem.h"
#include "marrowlance/entity/turret/PlayerTargetFinderSystem.h"
#include "marrowlance/entity/turret/RotateTargetCheckerSystem.h"
#include "marrowlance/entity/turret/SelectableSystem.h"
#include "marrowlance/entity/turret/TargetFinderSystem.h"
#include "marrowlance/entity/turret/TowerSystem.h"
#include "marrowlance/entity/turret/TurretSystem.h"
#include "marrowlance/entity/turret/TurretTargetFinderSystem.h"
#include "marrowlance/entity/turret/TypeTargetFinderSystem.h"

namespace Marrowlance {

ChargeTargetCheckerSystem::~ChargeTargetCheckerSystem() = default;
ChargeTargetFinderSystem::~ChargeTargetFinderSystem() = default;
CheckTargetDistanceSystem::~CheckTargetDistanceSystem() = default;
DashTargetFinderSystem::~DashTargetFinderSystem() = default;
PlayerTargetFinderSystem::PlayerTargetFinderSystem() = default;
PlayerTargetFinderSystem::~PlayerTargetFinderSystem() = default;
RotateTargetCheckerSystem::~RotateTargetCheckerSystem() = default;
SelectableSystem::~SelectableSystem() = default;
TargetFinderSystem::TargetFinderSystem(const Vant::Math::Aabb&, int) {}
TargetFinderSystem::~TargetFinderSystem() = default;
TowerSystem::~TowerSystem() = default;
TurretSystem::TurretSystem(Vant::PhysicsSystem*) {}
TurretSystem::~TurretSystem() = default;
TurretTargetFinderSystem::~TurretTargetFinderSystem() = default;
TypeTargetFinderSystem::~TypeTargetFinderSystem() = default;

} // namespace Marrowlance
