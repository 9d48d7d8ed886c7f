#pragma once

#include <cstdint>

#include "engine/vant/entity/ComponentManager.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/TypeName.h"

namespace VantTest {

// What registering a component manager with a world does: the manager attached to the world's
// buses, its id from the world's store, created and removed observers that queue the world's
// component events (when `events` is set), and the manager filed in the store.
template <class T> std::int32_t RegisterInWorld(Vant::World& world, bool events = true) {
    Vant::Ecs& ecs = world.GetEcs();
    const Vant::TypeHash hash = Vant::TypeHashOf<T>();
    const auto id = static_cast<std::int32_t>(ecs.GetComponentIdRegistry().GetOrAddId(hash));
    auto manager = Vant::MakeShared<Vant::ComponentManager<T>>(Vant::GetAllocatorCore());
    Vant::WorldEventNode::AttachToBus(&world.GetEntityEventBus(), manager.get());
    manager->SetTypeOps(Vant::MakeComponentTypeOps<T>(), hash, id);
    if (events) {
        Vant::World* target = &world;
        manager->GetCreatedObservers().Add(
            [target, id](Vant::Entity e, void* data) { target->OnComponentCreated(e, id, data); });
        manager->GetRemovedObservers().Add(
            [target, id](Vant::Entity e, void* data) { target->OnComponentRemoved(e, id, data); });
    }
    ecs.RegisterComponentManager(id, hash, manager->GetComponentSize(), manager);
    return id;
}

} // namespace VantTest
