#pragma once

// Each type's world registration is compiled once, beside the type; registering code includes this
// header with the type's own and the registration header.

#include "engine/vant/entity/World.h"
#include "vuz/vant/base/SharedPtr.h"

namespace Vant {
struct AirNavigationComponent;
struct DecalComponent;
struct DecalLinkComponent;
struct GroundNavigationComponent;
struct HealthComponent;
struct HighlightComponent;
struct LogicTimeDelta;
struct MoveToTargetComponent;
struct NodeCullerComponent;
struct RegenerationComponent;
struct RibbonComponent;
struct SpawnerComponent;
struct StaticNavigationComponent;
struct TimeOfDayComponent;
struct TimeOfDayEmitterComponent;
struct TimeOfDaySystemDataComponent;
struct TimeWarpComponent;
struct TimerComponent;
} // namespace Vant

extern template bool
    Vant::World::RegisterComponentManager<Vant::AirNavigationComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::DecalComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::DecalLinkComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::GroundNavigationComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::HealthComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::HighlightComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::LogicTimeDelta>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::MoveToTargetComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::NodeCullerComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::RegenerationComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::RibbonComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::SpawnerComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::StaticNavigationComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::TimeOfDayComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::TimeOfDayEmitterComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Vant::TimeOfDaySystemDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::TimeWarpComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::TimerComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
