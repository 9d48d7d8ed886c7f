#include "engine/vant/entity/bounds/BoundsComponent.h"

#include <cstddef>
#include <cstdint>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/bounds/BoundsComponentMemMgr.h"
#include "engine/vant/entity/component/EngineComponentTypes.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

BoundsComponentManager::BoundsComponentManager() = default;
BoundsComponentManager::~BoundsComponentManager() = default;

BoundsComponent* BoundsComponentManager::UnpackFromTemplate(World& world, Entity e, EntityTemplate& entityTemplate) {
    const auto* desc =
        static_cast<const LocalAabbDesc*>(entityTemplate.GetComponent(TypeHashOf<LocalAabbDesc>(), true));
    if (!desc || !world.IsAlive(e))
        return nullptr;
    BoundsComponent* component = world.GetComponentForWrite<BoundsComponent>(e);
    if (!component)
        return world.AddComponent<BoundsComponent>(e, BoundsComponent{desc->localAabb, Math::Aabb{}});
    // A reused component is told of as a new one too: its world box must follow the new local box.
    *component = BoundsComponent{desc->localAabb, Math::Aabb{}};
    Ecs& store = world.GetEcs();
    const auto id = static_cast<std::int32_t>(store.GetComponentIdRegistry().GetOrAddId(TypeHashOf<BoundsComponent>()));
    if (const ComponentManagerBase* manager = store.GetComponentManager(id))
        manager->OnComponentCreated(e, id, component);
    return component;
}

void BoundsComponentManager::PackIntoTemplate(World& world, Entity e, EntityTemplate& entityTemplate) {
    const BoundsComponent* component = world.GetComponent<BoundsComponent>(e);
    if (!component)
        return;
    if (auto* desc = entityTemplate.AddComponentAndUnremove<LocalAabbDesc>())
        desc->localAabb = component->aabb;
}

namespace {

// Fields are added once: a record that has them is left as it is.
void RegisterBoundsComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<BoundsComponent>();
    if (!type->GetFields().empty())
        return;
    type->AddField<Math::Aabb>("aabb", offsetof(BoundsComponent, aabb));
    type->AddField<Math::Aabb>("world_aabb", offsetof(BoundsComponent, worldAabb));
    TypeRegistry::RefreshTypeFlags(*type);
}

void RegisterLocalAabbDescType(TypeRegistry& registry) {
    Type* type = registry.GetType<LocalAabbDesc>();
    if (!type->GetFields().empty())
        return;
    type->AddField<Math::Aabb>("local_aabb", offsetof(LocalAabbDesc, localAabb));
    TypeRegistry::RefreshTypeFlags(*type);
}

void RegisterWorldAabbDescType(TypeRegistry& registry) {
    Type* type = registry.GetType<WorldAabbDesc>();
    if (!type->GetFields().empty())
        return;
    type->AddField<Math::Aabb>("world_aabb", offsetof(WorldAabbDesc, worldAabb));
    TypeRegistry::RefreshTypeFlags(*type);
}

// The segment pointer is not reflected.
void RegisterBoundsInstanceType(TypeRegistry& registry) {
    Type* type = registry.GetType<BoundsInstance>();
    if (!type->GetFields().empty())
        return;
    type->AddField<std::uint64_t>("idx", offsetof(BoundsInstance, idx));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_boundsComponentQueued(TypeHashOf<BoundsComponent>(), &RegisterBoundsComponentType);
const StaticTypeRegistration g_localAabbDescQueued(TypeHashOf<LocalAabbDesc>(), &RegisterLocalAabbDescType);
const StaticTypeRegistration g_worldAabbDescQueued(TypeHashOf<WorldAabbDesc>(), &RegisterWorldAabbDescType);
const StaticTypeRegistration g_boundsInstanceQueued(TypeHashOf<BoundsInstance>(), &RegisterBoundsInstanceType);

} // namespace

void RegisterBoundsComponentTypes(TypeRegistry& registry) {
    RegisterBoundsComponentType(registry);
    RegisterLocalAabbDescType(registry);
    RegisterWorldAabbDescType(registry);
    RegisterBoundsInstanceType(registry);
}

void RequireBoundsComponentManager(World& world) {
    RegisterBoundsComponentTypes(world.GetEcs().GetTypeRegistry());
    if (world.GetEcs().FindComponentManager(TypeHashOf<BoundsComponent>()))
        return;
    world.RegisterComponentManager<BoundsComponent>(MakeShared<BoundsComponentManager>(GetAllocatorCore()));
}

} // namespace Vant
