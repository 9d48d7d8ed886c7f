// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/health/HealthBarComponent.h"

template bool
    Vant::World::RegisterComponentManager<Marrowlance::HealthBarComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
