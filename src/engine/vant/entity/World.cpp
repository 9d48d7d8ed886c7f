#include "engine/vant/entity/World.h"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/ComponentSerializer.h"
#include "engine/vant/entity/DefaultEcsGroup.h"
#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/EntityInfo.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/event/ComponentCreatedEvent.h"
#include "engine/vant/entity/event/ComponentRemovedEvent.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

namespace {

constexpr const char* kWorldRegistrationLocation = "engine/vant/entity/World";

// A system still held elsewhere when the world lets it go would stay filed on buses that are about
// to go: it and its sub-systems are detached first.
void DetachSystemTree(System& system) {
    system.UnsubscribeAll();
    for (const UniquePtr<System>& sub : system.GetSubSystems())
        DetachSystemTree(*sub);
}

} // namespace

World::World() : World(UniquePtr<WorldCustomizer>(), SingletonSet()) {}

World::World(UniquePtr<WorldCustomizer> customizer, const SingletonSet& singletons)
    : m_customizer(std::move(customizer)), m_serializer(MakeUnique<ComponentSerializer>(GetAllocatorCore())) {
    if (!m_customizer)
        m_customizer = MakeUnique<WorldCustomizer>(GetAllocatorCore());
    SingletonSet& own = m_store.GetSingletons().set;
    if (&singletons != &own)
        own = singletons;
    SetBus(&m_buses.GetSystemBus());
    m_customizer->Attach(*this);
}

World::~World() {
    m_store.Clear();
    for (std::size_t i = m_systems.size(); i-- > 0;) {
        SharedPtr<System>& system = m_systems[i].system;
        if (system && system.use_count() > 1)
            DetachSystemTree(*system);
        system.reset();
    }
    m_serializer.reset();
    // Managers are nodes on the system bus and may be shared with stores copied from this one; such a
    // store must not reach the world through the observers its registration installed.
    m_store.ForEachComponentManager([](std::int32_t, ComponentManagerBase* manager) {
        if (!manager)
            return;
        manager->UnsubscribeAll();
        manager->GetCreatedObservers().Reset();
        manager->GetMovedObservers().Reset();
    });
    UnsubscribeAll();
    m_customizer.reset();
}

bool World::AddSystem(SharedPtr<System> system) {
    if (!system)
        return false;
    const char* name = system->GetTypeName();
    return AddNamedSystem(name, std::move(system));
}

bool World::AddNamedSystem(std::string_view name, SharedPtr<System> system) {
    if (!system)
        return false;
    for (const SystemEntry& entry : m_systems)
        if (std::string_view(entry.name.data(), entry.name.size()) == name)
            return false;
    System* added = system.get();
    m_systems.push_back(SystemEntry{added->GetTypeHash(), UtfString(name.data(), name.size()), std::move(system)});
    added->SetWorld(this);
    WorldEventNode::AttachToBus(&m_buses, added);
    added->GetOwnCommandBuffer().SetWorld(this);
    try {
        added->Init(*this);
    } catch (...) {
        // No half-joined system stays behind. Init may have added systems after the entry, so it is
        // found by its pointer; a system the caller still holds leaves the world and its buses.
        for (std::size_t i = m_systems.size(); i-- > 0;) {
            if (m_systems[i].system.get() != added)
                continue;
            SharedPtr<System> removed = std::move(m_systems[i].system);
            m_systems.erase(m_systems.begin() + static_cast<std::ptrdiff_t>(i));
            if (removed.use_count() > 1) {
                DetachSystemTree(*removed);
                removed->SetWorld(nullptr);
            }
            break;
        }
        throw;
    }
    return true;
}

System* World::GetSystem(TypeHash typeHash) const {
    for (const SystemEntry& entry : m_systems)
        if (entry.typeHash == typeHash)
            return entry.system.get();
    return nullptr;
}

System* World::FindSystem(std::string_view name, bool recursive) const {
    for (const SystemEntry& entry : m_systems) {
        if (std::string_view(entry.name.data(), entry.name.size()) == name)
            return entry.system.get();
        if (recursive)
            if (System* found = entry.system->FindSubSystem(name, true))
                return found;
    }
    return nullptr;
}

void World::CheckComponentId(std::int32_t componentId, const char* typeName) {
    if (componentId >= 0 && static_cast<std::uint32_t>(componentId) < ComponentMask::kBitCount)
        return;
    if (IsLoggingEnabled()) {
        const std::string message = std::string("ERROR: component type ") + (typeName ? typeName : "?") +
                                    " would get id " + std::to_string(componentId) +
                                    ", beyond the 256 a world can hold; its manager is not registered.";
        Log(message.c_str(), kWorldRegistrationLocation);
    }
    ComponentMask::Of(static_cast<std::uint32_t>(componentId));
}

void World::AttachComponentManager(ComponentManagerBase& manager, std::int32_t componentId) {
    WorldEventNode::AttachToBus(&m_buses, &manager);
    World* world = this;
    manager.GetCreatedObservers().Add(
        [world, componentId](Entity e, void* data) { world->OnComponentCreated(e, componentId, data); });
    manager.GetRemovedObservers().Add(
        [world, componentId](Entity e, void* data) { world->OnComponentRemoved(e, componentId, data); });
    manager.GetMovedObservers().Add([world, componentId](Entity, void*, void*) {});
    manager.AttachToWorld(this);
}

template <class E> void World::QueueComponentEvent(Entity e, std::int32_t componentId) {
    E event;
    event.m_entity = e;
    event.m_componentId = componentId;
    m_buses.GetComponentBus().Post<E>(componentId, &event, 1);
    m_buses.GetSystemBus().Post<E>(NullBusAddress{}, &event, 1);
}

void World::OnComponentCreated(Entity e, std::int32_t componentId, void*) {
    QueueComponentEvent<ComponentCreatedEvent>(e, componentId);
}

void World::OnComponentRemoved(Entity e, std::int32_t componentId, void*) {
    QueueComponentEvent<ComponentRemovedEvent>(e, componentId);
}

void* World::GetComponentOf(Entity e, TypeHash typeHash, ComponentAccess access) {
    // The id found for the limit check is the one a second lookup would find: ids never change.
    const std::uint32_t id = m_store.GetComponentIdRegistry().GetOrAddId(typeHash);
    ComponentMask::Of(id);
    return m_store.GetComponent(e, static_cast<std::int32_t>(id), access);
}

bool World::FetchComponents(Entity e, const TypeHash* typeHashes, std::uint32_t count, std::uint32_t written,
                            void** addresses) {
    if (!m_store.IsAlive(e))
        return false;
    ComponentIdRegistry& ids = m_store.GetComponentIdRegistry();
    for (std::uint32_t i = 0; i < count; ++i)
        ComponentMask::Of(ids.GetOrAddId(typeHashes[i]));
    const std::uint32_t index = e.GetIndex();
    if (index >= m_store.GetEntityTableSize())
        return false;
    const EntityInfo& info = m_store.GetEntityInfo(index);
    if (info.generation != e.GetGeneration() || !info.group)
        return false;
    bool complete = true;
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto id = static_cast<std::int32_t>(ids.GetOrAddId(typeHashes[i]));
        void* address = nullptr;
        if (info.signature.Test(static_cast<std::uint32_t>(id)))
            address = info.group->GetComponentData(
                info.row, id, (written & (1u << i)) ? ComponentAccess::Write : ComponentAccess::Read);
        addresses[i] = address;
        complete = complete && address;
    }
    return complete;
}

void RegisterWorldType(TypeRegistry& registry) { registry.GetType<World>(); }

namespace WorldRegistration {
VANT_QUEUE_TYPE_REGISTRATION(World, &RegisterWorldType);
} // namespace WorldRegistration

} // namespace Vant
