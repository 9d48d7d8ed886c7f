#include "engine/vant/entity/bounds/BoundsComponent.h"

#include <cstddef>
#include <cstdint>

#include "engine/vant/entity/bounds/BoundsComponentMemMgr.h"
#include "engine/vant/entity/component/EngineComponentTypes.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

BoundsComponentManager::BoundsComponentManager() = default;
BoundsComponentManager::~BoundsComponentManager() = default;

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
