#pragma once

#include "engine/vant/entity/LinearEcs.h"

namespace Vant {

class World;

// A copy of a world's entities and components, in the form the world's component serializer
// stores them (a type whose entry names its own type as it is, any other as the description
// components its pack produces), for writing a save and rebuilding a world from one. Used once, in
// one direction: saving constructs, PackWorld, Pack; loading constructs for the new world, Unpack,
// UnpackWorld. A failed Unpack leaves the snapshot without entities, so nothing reaches the world.
// The snapshot's managers are plain ones of its own. The world's thread, while no system runs.
class WorldSnapshot : public LinearEcs {
public:
    // Files every stored form of the world's serializer in the snapshot.
    explicit WorldSnapshot(World& world);

    // The world's entities with at least one component, under their handles, with their components.
    void PackWorld();
    // Re-creates the snapshot's entities under their handles (the world's entity count stays) and
    // applies each type to them through a template, so the serializer's unpack turns descriptions
    // back into components and the created notifications go out once per entity and type. The
    // parent links are then set again through the world's hierarchy, which keeps no reflected
    // state of its own; finally every system's reserved hook runs.
    void UnpackWorld();

    World& GetWorld() const { return *m_world; }

private:
    void RelinkParents(const Vector<Entity>& entities);

    World* m_world;
};

} // namespace Vant
