// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/fogofwar/FogOfWarSpacesComponent.h"
#include "marrowlance/entity/fogofwar/FogOfWarSystemDataComponent.h"

template bool Vant::World::RegisterComponentManager<Marrowlance::FogOfWarSpacesComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::FogOfWarSystemDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
