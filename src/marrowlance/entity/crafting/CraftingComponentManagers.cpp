// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/crafting/CraftingSystemDataComponent.h"
#include "marrowlance/entity/crafting/ItemManufactureHolderComponent.h"
#include "marrowlance/entity/crafting/ManufacturingComponent.h"
#include "marrowlance/entity/crafting/ResourceManufactureHolderComponent.h"

template bool Vant::World::RegisterComponentManager<Marrowlance::CraftingSystemDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ManufacturingComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ItemManufactureHolderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ResourceManufactureHolderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
