// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/mission/MissionSystemComponent.h"

template bool Vant::World::RegisterComponentManager<Marrowlance::MissionSystemComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
