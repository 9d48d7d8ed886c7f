// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/timewarp/TimeWarpComponent.h"
#include "gameplay/vant/entity/GameplayComponentManagers.h"
#include "gameplay/vant/entity/component/AirNavigationComponent.h"
#include "gameplay/vant/entity/component/DecalComponent.h"
#include "gameplay/vant/entity/component/DecalLinkComponent.h"
#include "gameplay/vant/entity/component/GroundNavigationComponent.h"
#include "gameplay/vant/entity/component/HealthComponent.h"
#include "gameplay/vant/entity/component/HighlightComponent.h"
#include "gameplay/vant/entity/component/LogicTimeDelta.h"
#include "gameplay/vant/entity/component/NodeCullerComponent.h"
#include "gameplay/vant/entity/component/RegenerationComponent.h"
#include "gameplay/vant/entity/component/StaticNavigationComponent.h"
#include "gameplay/vant/entity/component/TimerComponent.h"

template bool
    Vant::World::RegisterComponentManager<Vant::AirNavigationComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Vant::DecalComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::DecalLinkComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::GroundNavigationComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Vant::HealthComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::HighlightComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Vant::LogicTimeDelta>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::NodeCullerComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::RegenerationComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::StaticNavigationComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::TimeWarpComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Vant::TimerComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
