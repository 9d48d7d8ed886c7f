#pragma once

#include "engine/vant/entity/ComponentManagerBase.h"

namespace Vant {

class EntityTemplate;
class World;
struct ParentComponent;

// The manager of ParentComponent. Templates carry the link itself; applying one links the entity
// through the world so that the hierarchy and the transforms follow, rather than copying the link.
class ParentComponentManager : public ComponentManagerBase {
public:
    ParentComponentManager();
    ~ParentComponentManager() override;

    // Links the entity as the template's ParentComponent (its bases searched) says, on its named
    // bone when it names one; a link to no entity detaches. Nothing without one, or for a dead entity.
    virtual void UnpackFromTemplate(World& world, Entity e, EntityTemplate& entityTemplate);
    // A copy of the entity's ParentComponent, when it has one.
    virtual void PackIntoTemplate(World& world, Entity e, EntityTemplate& entityTemplate);
};

// Files the hierarchy types, then registers a ParentComponentManager in the world unless the world
// has a ParentComponent manager already.
void RequireParentComponentManager(World& world);

} // namespace Vant
