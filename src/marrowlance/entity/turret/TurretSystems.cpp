// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/turret/ChargeTargetCheckerSystem.h"
#include "marrowlance/entity/turret/ChargeTargetFinderSystem.h"
#include "marrowlance/entity/turret/CheckTargetDistanceSystem.h"
#include "marrowlance/entity/turret/DashTargetFinderSystem.h"
#include "marrowlance/entity/turret/PlayerTargetFinderSystem.h"
#include "marrowlance/entity/turret/RotateTargetCheckerSystem.h"
#include "marrowlance/entity/turret/SelectableSystem.h"
#include "marrowlance/entity/turret/TowerSystem.h"
#include "marrowlance/entity/turret/TurretSystem.h"
#include "marrowlance/entity/turret/TurretTargetFinderSystem.h"
#include "marrowlance/entity/turret/TypeTargetFinderSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Marrowlance {

ChargeTargetCheckerSystem::~ChargeTargetCheckerSystem() = default;
ChargeTargetFinderSystem::~ChargeTargetFinderSystem() = default;
CheckTargetDistanceSystem::~CheckTargetDistanceSystem() = default;
DashTargetFinderSystem::~DashTargetFinderSystem() = default;
PlayerTargetFinderSystem::PlayerTargetFinderSystem() = default;
PlayerTargetFinderSystem::~PlayerTargetFinderSystem() = default;
RotateTargetCheckerSystem::~RotateTargetCheckerSystem() = default;
SelectableSystem::~SelectableSystem() = default;
TowerSystem::~TowerSystem() = default;
TurretSystem::TurretSystem(Vant::PhysicsSystem*) {}
TurretSystem::TurretSystem() = default;
TurretSystem::~TurretSystem() = default;
TurretTargetFinderSystem::~TurretTargetFinderSystem() = default;
TypeTargetFinderSystem::~TypeTargetFinderSystem() = default;

} // namespace Marrowlance

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Marrowlance::ChargeTargetCheckerSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::ChargeTargetFinderSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::CheckTargetDistanceSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::DashTargetFinderSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::PlayerTargetFinderSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::RotateTargetCheckerSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::SelectableSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::TowerSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::TurretSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::TurretTargetFinderSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::TypeTargetFinderSystem);
