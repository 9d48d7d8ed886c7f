// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/resource/volume/VolumeResourcesPlacementComponent.h"
#include "marrowlance/entity/resource/volume/VolumeResourcesSpawnerComponent.h"

template bool Vant::World::RegisterComponentManager<Marrowlance::VolumeResourcesPlacementComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::VolumeResourcesSpawnerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
