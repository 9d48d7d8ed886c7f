#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/vant/spatial/SpatialSystem.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Vector3.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class BoundsComponentMemMgr;
class BoundsSegmentMemMgr;
class DebugBoxSink;
class Octree;
struct BoundsComponent;
namespace Math {
struct Aabb;
}

// One node of the octree: the entities it holds (its segment of the bounds store), its eight
// children (consecutive octants of the next level, null on the deepest), its parent and its box.
struct Octant {
    Octree* owner = nullptr;
    BoundsSegmentMemMgr* storage = nullptr;
    Octant* children = nullptr;
    Octant* parent = nullptr;
    Math::Vector3 center;
    Math::Vector3 halfExtents;

    // Child i's box: the lower half (minimum to centre) or the upper half (centre to maximum) along
    // each axis, in the order (-,-,-), (-,-,+), (+,-,+), (+,-,-), then the same with + in y.
    void ComputeChildBoxes(Math::Vector3* centers, Math::Vector3* halfExtents) const;
    // Every entity whose box this octant does not contain goes to the parent; none for the root.
    void MoveUncontainedToParent();
    // For each child in order, every remaining entity whose box the child contains goes to it.
    void MoveIntoContainingChild();
};

// A complete octree of fixed depth over a box; every octant but the root has a segment of its own
// in the bounds store, the root has the store's root segment. Queries read the segments of the
// octants their shapes meet, four boxes at a time, and may run together; updates may not overlap them.
class Octree {
public:
    // Octants no deeper than this keep the store within its 1023 segments.
    static constexpr std::uint32_t kMaxDepth = 4;

    explicit Octree(BoundsComponentMemMgr& store);
    ~Octree();
    Octree(const Octree&) = delete;
    Octree& operator=(const Octree&) = delete;

    // Depth 1 to kMaxDepth; other depths are logged and brought into that range.
    void BuildLevels(std::uint32_t depth, const Math::Aabb& root);
    // Gives the entity an entry (in the root when new) holding the component's world box.
    void WriteDirtyBounds(Entity entity, const BoundsComponent& bounds);
    // The upward pass from the deepest level, then the downward pass from the root.
    void AssignEntitiesToProperOctants();
    // The octant and its subtree, depth first, one colour per visit index kept for the process.
    void DrawOctant(const Octant& octant, std::uint32_t& counter, DebugBoxSink& sink) const;
    // Gives every octant's segment but the root's back to the store and drops the levels.
    void Release();

    BoundsComponentMemMgr& GetStore() const { return *m_store; }
    const Vector<Vector<Octant>>& GetLevels() const { return m_levels; }
    const Octant& GetRoot() const { return m_levels[0][0]; }

    // The traversal behind every query: shapes in batches of 32, list i for shape i, the filter null
    // for none.
    void FindInBoxes(const Math::Aabb* shapes, std::size_t count, Vector<Entity>* results,
                     const SpatialQueryFilter* filter) const;
    void FindInSpheres(const Math::Sphere* shapes, std::size_t count, Vector<Entity>* results,
                       const SpatialQueryFilter* filter) const;
    void FindInFrustums(const Math::Frustum* shapes, std::size_t count, Vector<Entity>* results,
                        const SpatialQueryFilter* filter) const;
    void FindInCylinder(const Math::Cylinder& cylinder, Vector<Entity>& results) const;

private:
    BoundsComponentMemMgr* m_store;
    Vector<Vector<Octant>> m_levels;
};

} // namespace Vant
