#include "engine/vant/entity/ComponentObserver.h"

#include <cstddef>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

namespace {

constexpr const char* kCreateObserverInitLocation = "engine/vant/entity/ComponentObserver:64";
constexpr const char* kCreateObserverProcessLocation = "engine/vant/entity/ComponentObserver:79";
constexpr const char* kRemoveObserverInitLocation = "engine/vant/entity/ComponentObserver:106";
constexpr const char* kRemoveObserverProcessLocation = "engine/vant/entity/ComponentObserver:120";

// The manager an observer subscribes to; subscribing before the type's manager is registered is a
// set-up error that would otherwise leave the observer deaf for good.
ComponentManagerBase& ObservedManager(World& world, std::int32_t componentId, const char* location) {
    ComponentManagerBase* manager = world.GetEcs().GetComponentManager(componentId);
    if (!manager)
        Abort("ERROR: component observer initialized before the component's manager was registered!", location);
    return *manager;
}

} // namespace

void ComponentCreateObserver::Init(World& world, TypeHash typeHash) {
    if (m_world)
        Abort("ERROR: ComponentCreateObserver was already initialized!", kCreateObserverInitLocation);
    m_world = &world;
    m_componentId = static_cast<std::int32_t>(world.GetEcs().GetComponentIdRegistry().GetOrAddId(typeHash));
    ObservedManager(world, m_componentId, kCreateObserverInitLocation)
        .GetCreatedObservers()
        .Add([this](Entity e, void*) { m_entities.push_back(e); });
}

Vector<Entity>& ComponentCreateObserver::EntitiesToProcess() {
    if (!m_world)
        Abort("ERROR: ComponentCreateObserver was not initialized!", kCreateObserverProcessLocation);
    return m_entities;
}

void ComponentRemoveObserver::Init(World& world, TypeHash typeHash) {
    if (m_world)
        Abort("ERROR: ComponentRemoveObserver was already initialized!", kRemoveObserverInitLocation);
    m_world = &world;
    m_componentId = static_cast<std::int32_t>(world.GetEcs().GetComponentIdRegistry().GetOrAddId(typeHash));
    ObservedManager(world, m_componentId, kRemoveObserverInitLocation)
        .GetRemovedObservers()
        .Add([this](Entity e, void*) { m_entitiesRemoveVec.push_back(e); });
}

Vector<Entity>& ComponentRemoveObserver::EntitiesToProcess() {
    if (!m_world)
        Abort("ERROR: ComponentRemoveObserver was not initialized!", kRemoveObserverProcessLocation);
    return m_entitiesRemoveVec;
}

void ComponentObserver::Init(World& world, TypeHash typeHash) {
    m_createObserver.Init(world, typeHash);
    m_removedObserver.Init(world, typeHash);
}

struct ComponentObserverReflection {
    static void RegisterRemoveObserver(TypeRegistry& registry) {
        Type* type = registry.GetType<ComponentRemoveObserver>();
        if (!type->GetFields().empty())
            return;
        type->AddField<Vector<Entity>>("entities_remove_vec", offsetof(ComponentRemoveObserver, m_entitiesRemoveVec));
        type->AddField<std::int32_t>("component_id", offsetof(ComponentRemoveObserver, m_componentId));
    }
    static void RegisterObserver(TypeRegistry& registry) {
        RegisterRemoveObserver(registry);
        Type* type = registry.GetType<ComponentObserver>();
        if (type->GetFields().empty())
            type->AddField<ComponentRemoveObserver>("removed_observer", offsetof(ComponentObserver, m_removedObserver));
    }
};

void RegisterComponentObserverTypes(TypeRegistry& registry) { ComponentObserverReflection::RegisterObserver(registry); }

namespace ComponentObserverRegistration {
VANT_QUEUE_TYPE_REGISTRATION(ComponentRemoveObserver, &ComponentObserverReflection::RegisterRemoveObserver);
VANT_QUEUE_TYPE_REGISTRATION(ComponentObserver, &ComponentObserverReflection::RegisterObserver);
} // namespace ComponentObserverRegistration

} // namespace Vant

#pragma GCC diagnostic pop
