#pragma once

#include <cstdint>

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/reflection/TypeName.h"

namespace Vant {

class TypeRegistry;
class World;

// Collects the entities on which a component of one type was created, so that the owning system
// reacts once per update rather than inside the store's change. Init subscribes it to the
// created observers of the type's manager (registered in the world before); the subscription
// holds the observer's address, so it stays where it is (a system member) and never unsubscribes.
class ComponentCreateObserver {
public:
    ComponentCreateObserver() = default;

    // A second Init ends the program.
    template <class T> void Init(World& world) { Init(world, TypeHashOf<T>()); }
    void Init(World& world, TypeHash typeHash);
    // fn(entity, T&...) over the collected entities with the entity-list query (the dead and those
    // lacking a type are skipped); the list is empty afterwards. Before Init it ends the program.
    // Defined in ComponentObserverProcess.h.
    template <class... T, class Fn> void Process(Fn&& fn);

    bool IsInitialized() const { return m_world != nullptr; }
    World* GetWorld() const { return m_world; }
    std::int32_t GetComponentId() const { return m_componentId; }
    const Vector<Entity>& GetEntities() const { return m_entities; }

private:
    // The list to process; ends the program when the observer was never initialised.
    Vector<Entity>& EntitiesToProcess();

    World* m_world = nullptr;
    std::int32_t m_componentId = -1;
    Vector<Entity> m_entities;
};

// The same for removals: an entity is listed while it still exists, and the next processing skips
// it when it has died since. Destroying a world lists nothing.
class ComponentRemoveObserver {
public:
    ComponentRemoveObserver() = default;

    template <class T> void Init(World& world) { Init(world, TypeHashOf<T>()); }
    void Init(World& world, TypeHash typeHash);
    template <class... T, class Fn> void Process(Fn&& fn);

    bool IsInitialized() const { return m_world != nullptr; }
    World* GetWorld() const { return m_world; }
    std::int32_t GetComponentId() const { return m_componentId; }
    const Vector<Entity>& GetEntities() const { return m_entitiesRemoveVec; }

private:
    friend struct ComponentObserverReflection;
    Vector<Entity>& EntitiesToProcess();

    World* m_world = nullptr;
    std::int32_t m_componentId = -1;
    Vector<Entity> m_entitiesRemoveVec;
};

// A create observer followed by a remove observer of the same type.
class ComponentObserver {
public:
    // The create half first, then the remove half, each with its own check.
    template <class T> void Init(World& world) { Init(world, TypeHashOf<T>()); }
    void Init(World& world, TypeHash typeHash);

    ComponentCreateObserver& GetCreateObserver() { return m_createObserver; }
    ComponentRemoveObserver& GetRemoveObserver() { return m_removedObserver; }

private:
    friend struct ComponentObserverReflection;
    ComponentCreateObserver m_createObserver;
    ComponentRemoveObserver m_removedObserver;
};

// Files "ComponentRemoveObserver" (fields "entities_remove_vec", "component_id") and
// "ComponentObserver" (field "removed_observer"). Queued at static initialisation.
void RegisterComponentObserverTypes(TypeRegistry& registry);

} // namespace Vant
