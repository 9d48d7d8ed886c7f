// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/player/PlanetComponent.h"
#include "marrowlance/entity/player/PlanetSystemDataComponent.h"
#include "marrowlance/entity/player/PlayerActionMapperStackComponent.h"
#include "marrowlance/entity/player/PlayerEnergyLevelComponent.h"
#include "marrowlance/entity/player/PlayerStorageComponent.h"

template bool
    Vant::World::RegisterComponentManager<Marrowlance::PlanetComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::PlanetSystemDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::PlayerActionMapperStackComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::PlayerEnergyLevelComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::PlayerStorageComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
