// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "gameplay/vant/entity/GameplayComponentManagers.h"
#include "gameplay/vant/entity/state/SpawnerComponent.h"

template bool
    Vant::World::RegisterComponentManager<Vant::SpawnerComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
