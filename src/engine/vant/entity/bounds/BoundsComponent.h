#pragma once

#include "engine/vant/entity/ComponentManager.h"
#include "engine/vant/entity/ComponentSerializerTraits.h"
#include "vuz/vant/math/Aabb.h"
#include "vuz/vant/reflection/Entity.h"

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

class EntityTemplate;
class World;

// The manager of BoundsComponent; worlds get this class rather than the plain manager. Templates
// carry the local box as a LocalAabbDesc.
class BoundsComponentManager : public ComponentManager<BoundsComponent> {
public:
    BoundsComponentManager();
    ~BoundsComponentManager() override;

    // The template's LocalAabbDesc (its bases searched) becomes the entity's local box, with an empty
    // world box, and the create observers run, so the bounds system fills the world box. Null when the
    // template has no description or the entity is dead. Blueprints without a description would take
    // their mesh's box; there are no meshes yet.
    virtual BoundsComponent* UnpackFromTemplate(World& world, Entity e, EntityTemplate& entityTemplate);
    // The entity's local box written into the template's LocalAabbDesc.
    virtual void PackIntoTemplate(World& world, Entity e, EntityTemplate& entityTemplate);
};

template <> struct ComponentSerializerTraits<BoundsComponent> {
    static constexpr ComponentSerializerVariant kVariant = ComponentSerializerVariant::Manager;
    using Description = LocalAabbDesc;
    using Manager = BoundsComponentManager;
};

class TypeRegistry;
// Files BoundsComponent, LocalAabbDesc, WorldAabbDesc and BoundsInstance; safe to call again.
void RegisterBoundsComponentTypes(TypeRegistry& registry);
// Files the types, then registers a BoundsComponentManager in the world unless the world has a
// manager for the type.
void RequireBoundsComponentManager(World& world);

} // namespace Vant
