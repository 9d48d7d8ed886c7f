// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/discoverable/BiomeModificatorComponent.h"
#include "marrowlance/entity/discoverable/InteractiveComponent.h"
#include "marrowlance/entity/discoverable/InteractiveResourceComponent.h"
#include "marrowlance/entity/discoverable/TreasureComponent.h"

template bool Vant::World::RegisterComponentManager<Marrowlance::BiomeModificatorComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::InteractiveComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::TreasureComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::InteractiveResourceComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
