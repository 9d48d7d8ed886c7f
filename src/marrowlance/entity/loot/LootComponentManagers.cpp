// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/loot/LootComponent.h"
#include "marrowlance/entity/loot/LootSystemComponent.h"
#include "marrowlance/entity/loot/UniqueShadowComponent.h"

template bool Vant::World::RegisterComponentManager<Marrowlance::LootSystemComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::UniqueShadowComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::LootComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
