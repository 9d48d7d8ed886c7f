// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/buildmode/CostComponent.h"
#include "marrowlance/entity/buildmode/CostDesc.h"
#include "marrowlance/entity/buildmode/DisplayRadiusComponent.h"

template bool
    Vant::World::RegisterComponentManager<Marrowlance::CostComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template Marrowlance::CostComponent*
Vant::World::AddComponent<Marrowlance::CostComponent, Marrowlance::CostDesc>(Vant::Entity,
                                                                             const Marrowlance::CostDesc&);
template bool Vant::World::RegisterComponentManager<Marrowlance::DisplayRadiusComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
