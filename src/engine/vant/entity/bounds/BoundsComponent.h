#pragma once

#include "engine/vant/entity/ComponentManager.h"
#include "vuz/vant/math/Aabb.h"

namespace Vant {

// An entity's box in its own space and the same box carried into world space by its world
// transform. New ones are empty in both; the bounds system keeps the world box current.
struct BoundsComponent {
    Math::Aabb aabb;
    Math::Aabb worldAabb;
};

// A blueprint's description of an entity's local box.
struct LocalAabbDesc {
    Math::Aabb localAabb;
};

struct WorldAabbDesc {
    Math::Aabb worldAabb;
};

// The manager of BoundsComponent; worlds get this class rather than the plain manager.
class BoundsComponentManager : public ComponentManager<BoundsComponent> {
public:
    BoundsComponentManager();
    ~BoundsComponentManager() override;
};

class TypeRegistry;
class World;
// Files BoundsComponent, LocalAabbDesc, WorldAabbDesc and BoundsInstance; safe to call again.
void RegisterBoundsComponentTypes(TypeRegistry& registry);
// Files the types, then registers a BoundsComponentManager in the world unless the world has a
// manager for the type.
void RequireBoundsComponentManager(World& world);

} // namespace Vant
