// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/turret/PlayerTargetFinderComponent.h"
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
