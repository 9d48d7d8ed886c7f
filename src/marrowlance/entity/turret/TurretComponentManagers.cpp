// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/turret/ChargeTargetCheckerComponent.h"
#include "marrowlance/entity/turret/ChargeTargetFinderComponent.h"
#include "marrowlance/entity/turret/CheckTargetDistanceComponent.h"
#include "marrowlance/entity/turret/DashTargetFinderComponent.h"
#include "marrowlance/entity/turret/PlayerTargetFinderComponent.h"
#include "marrowlance/entity/turret/RotateTargetCheckerComponent.h"
#include "marrowlance/entity/turret/TargetFinderComponent.h"
#include "marrowlance/entity/turret/TowerComponent.h"
#include "marrowlance/entity/turret/TurretComponent.h"
#include "marrowlance/entity/turret/TypeTargetFinderComponent.h"

template bool Vant::World::RegisterComponentManager<Marrowlance::PlayerTargetFinderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::TowerComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::TurretComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::TypeTargetFinderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ChargeTargetCheckerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ChargeTargetFinderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::CheckTargetDistanceComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::DashTargetFinderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::RotateTargetCheckerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::TargetFinderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
