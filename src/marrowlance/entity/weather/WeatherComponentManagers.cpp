// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/weather/WorldEffectComponent.h"
#include "marrowlance/entity/weather/WorldEffectDataComponent.h"

template bool Vant::World::RegisterComponentManager<Marrowlance::WorldEffectComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::WorldEffectDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
