// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/tamskpoint/TamskPointComponent.h"
#include "marrowlance/entity/tamskpoint/TamskPointSystemDataComponent.h"

template bool Vant::World::RegisterComponentManager<Marrowlance::TamskPointComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::TamskPointSystemDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
