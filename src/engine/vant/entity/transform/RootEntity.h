#pragma once

#include <cstdint>

#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class TypeRegistry;
class World;

// The top-most ancestor along ParentComponent links; the entity itself without a parent. Read-only.
// A chain that loops ends the walk after as many steps as the world has entity slots.
Entity GetRootEntity(World& world, Entity entity);

// A tag that marks an entity as able to be switched on and off.
struct ActivableComponent {};

// How many reasons keep the entity active.
struct IsActiveComponent {
    std::int32_t counter = 0;
};

// Files "ActivableComponent" (no fields) and "IsActiveComponent" ("counter"); safe to call again.
void RegisterActivityComponentTypes(TypeRegistry& registry);

} // namespace Vant
