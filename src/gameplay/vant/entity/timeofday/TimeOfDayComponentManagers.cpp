// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "gameplay/vant/entity/GameplayComponentManagers.h"
#include "gameplay/vant/entity/timeofday/TimeOfDayComponent.h"
#include "gameplay/vant/entity/timeofday/TimeOfDayEmitterComponent.h"
#include "gameplay/vant/entity/timeofday/TimeOfDaySystemDataComponent.h"

template bool
    Vant::World::RegisterComponentManager<Vant::TimeOfDayComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::TimeOfDayEmitterComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Vant::TimeOfDaySystemDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
