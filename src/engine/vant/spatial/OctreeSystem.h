#pragma once

#include <cstdint>
#include <memory>

#include "engine/vant/entity/bounds/BoundsComponentMemMgr.h"
#include "engine/vant/spatial/Octree.h"
#include "engine/vant/spatial/SpatialSystem.h"
#include "vuz/vant/base/ProfilingPolymorphicAllocator.h"

namespace Vant {

class DebugBoxSink;
namespace Math {
struct Aabb;
}

// The world's spatial index of entity world boxes: a copy of every bounded entity's world box in a
// segmented store, one segment per octant of a complete octree over the world's box. Each step it
// copies the boxes that changed since its previous run and moves every entry to the deepest octant
// that contains it. Not synchronised: queries must not overlap the update or a bounds removal.
class OctreeSystem : public SpatialSystem {
public:
    OctreeSystem(const Math::Aabb& worldBox, std::uint32_t depth);
    ~OctreeSystem() override;
    OctreeSystem(const OctreeSystem&) = delete;
    OctreeSystem& operator=(const OctreeSystem&) = delete;

    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;
    void Init(World& world) override;
    // Fills the octree before the first logic step.
    void OnStart() override;
    void Update(float dt) override;

    void FindInFrustums(SpatialQueryBatch<Math::Frustum>& batch, const SpatialQueryFilter& filter) const override;
    void FindInFrustums(SpatialQueryBatch<Math::Frustum>& batch) const override;
    void FindInBoxes(SpatialQueryBatch<Math::Aabb>& batch, const SpatialQueryFilter& filter) const override;
    void FindInBoxes(SpatialQueryBatch<Math::Aabb>& batch) const override;
    void FindInSpheres(SpatialQueryBatch<Math::Sphere>& batch, const SpatialQueryFilter& filter) const override;
    void FindInSpheres(SpatialQueryBatch<Math::Sphere>& batch) const override;
    void FindInCylinder(Vector<Entity>& results, const Math::Cylinder& cylinder) const override;
    void FindInSphere(Vector<Entity>& results, const Math::Sphere& sphere,
                      const SpatialQueryFilter& filter) const override;
    void FindInFrustum(Vector<Entity>& results, const Math::Frustum& frustum,
                       const SpatialQueryFilter& filter) const override;
    void FindInBox(Vector<Entity>& results, const Math::Aabb& box, const SpatialQueryFilter& filter) const override;
    void FindInSphere(Vector<Entity>& results, const Math::Sphere& sphere) const override;
    void FindInFrustum(Vector<Entity>& results, const Math::Frustum& frustum) const override;
    void FindInBox(Vector<Entity>& results, const Math::Aabb& box) const override;

    // Where "r_debug_octree" draws the octants; null (the default) draws nothing.
    void SetDebugBoxSink(DebugBoxSink* sink) { m_debugSink = sink; }
    static void SetDebugDrawing(bool enabled);

    BoundsComponentMemMgr& GetStore() { return m_store; }
    const Octree& GetOctree() const { return m_octree; }

private:
    void VisitDirtyBounds();

    ProfilingPolymorphicAllocator<> m_allocator;
    BoundsComponentMemMgr m_store;
    Octree m_octree;
    std::int32_t m_boundsId = -1;
    DebugBoxSink* m_debugSink = nullptr;
    // Cleared when the system goes, so that the removed observer it left behind does nothing.
    std::shared_ptr<OctreeSystem*> m_link;
};

} // namespace Vant
