#include "engine/vant/entity/lifetime/IdSystem.h"

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/lifetime/IdComponent.h"
#include "engine/vant/entity/transform/HierarchyComponents.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

IdSystem::IdSystem() = default;
IdSystem::~IdSystem() = default;

const char* IdSystem::GetTypeName() const { return "IdSystem"; }

TypeHash IdSystem::GetTypeHash() const { return MakeTypeHash("IdSystem"); }

void IdSystem::Init(World& world) {
    RegisterHierarchyComponentTypes(*TypeRegistry::GetInstance());
    world.CreateComponentManager<IdComponent>();
    // The manager may be a plain one made by another system: observe it untyped.
    ComponentManagerBase* manager = world.GetEcs().FindComponentManager(TypeHashOf<IdComponent>());
    manager->GetCreatedObservers().Add([](Entity, void* data) {
        auto* component = static_cast<IdComponent*>(data);
        component->nameHash = StringHash(StringHash::CalcHash(UtfStringView(component->name)));
        component->groupHash = StringHash(StringHash::CalcHash(UtfStringView(component->group)));
    });
}

Entity FindEntityByName(World& world, UtfStringView name) {
    const StringHash wanted(StringHash::CalcHash(name));
    Vector<Entity> named;
    world.FindEntitiesWithComponents(named, world.MakeSignature<IdComponent>());
    for (Entity e : named) {
        const IdComponent* component = world.GetComponentForWrite<IdComponent>(e);
        if (component && component->nameHash == wanted)
            return e;
    }
    return Entity();
}

void FindEntitiesByGroup(World& world, Vector<Entity>& out, UtfStringView group) {
    const StringHash wanted(StringHash::CalcHash(group));
    world.ForEach<IdComponent>([&](Entity e, IdComponent& component) {
        if (component.groupHash == wanted)
            out.push_back(e);
    });
}

void RegisterIdSystemType(TypeRegistry& registry) { registry.GetType<IdSystem>(); }

namespace IdSystemRegistration {
VANT_QUEUE_TYPE_REGISTRATION(IdSystem, &RegisterIdSystemType);
} // namespace IdSystemRegistration

} // namespace Vant
