#include "engine/vant/entity/transform/RootEntity.h"

#include <cstddef>

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

Entity GetRootEntity(World& world, Entity entity) {
    Ecs& store = world.GetEcs();
    const auto id = static_cast<std::int32_t>(store.GetComponentIdRegistry().GetOrAddId(TypeHashOf<ParentComponent>()));
    Entity result = entity;
    const std::uint32_t bound = store.GetEntityTableSize() + 1;
    auto* link = static_cast<const ParentComponent*>(store.GetComponent(entity, id, ComponentAccess::Read));
    // A link to no entity ends the walk at the entity that holds it.
    for (std::uint32_t steps = 0; link && link->parent.IsValid() && steps <= bound; ++steps) {
        result = link->parent;
        link = static_cast<const ParentComponent*>(store.GetComponent(result, id, ComponentAccess::Read));
    }
    return result;
}

void RegisterActivityComponentTypes(TypeRegistry& registry) {
    registry.GetType<ActivableComponent>();
    Type* active = registry.GetType<IsActiveComponent>();
    if (active->GetFields().empty())
        active->AddField<std::int32_t>("counter", static_cast<std::int32_t>(offsetof(IsActiveComponent, counter)));
}

namespace RootEntityRegistration {
VANT_QUEUE_TYPE_REGISTRATION(IsActiveComponent, &RegisterActivityComponentTypes);
} // namespace RootEntityRegistration

} // namespace Vant
