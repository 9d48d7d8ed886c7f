// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "gameplay/vant/entity/GameplayComponentManagers.h"
#include "gameplay/vant/entity/objective/MoveToTargetComponent.h"
#include "gameplay/vant/entity/objective/RibbonComponent.h"

template bool
    Vant::World::RegisterComponentManager<Vant::MoveToTargetComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Vant::RibbonComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
