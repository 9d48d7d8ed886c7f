#include "engine/vant/spatial/OctreeSystem.h"

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/Ecs.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/bounds/BoundsComponent.h"
#include "engine/vant/spatial/QueryShapes.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/math/Aabb.h"

namespace Vant {

namespace {

// Flags 4: a debug setting. Made with the first octree system, not at start-up, so that loading the
// library allocates nothing before the host has handed in its allocators.
ConfigVariable<bool>& DebugOctreeVariable() {
    static ConfigVariable<bool> variable("r_debug_octree", 4, false);
    return variable;
}

template <class Shape> std::size_t OctreeBatchCount(const SpatialQueryBatch<Shape>& batch) {
    // A shape without a result list is not searched.
    return std::min(batch.shapes.size(), batch.results.size());
}

} // namespace

OctreeSystem::OctreeSystem(const Math::Aabb& worldBox, std::uint32_t depth)
    : m_allocator("octree_system"), m_store(m_allocator), m_octree(m_store) {
    m_octree.BuildLevels(depth, worldBox);
    DebugOctreeVariable();
}

OctreeSystem::~OctreeSystem() {
    if (m_link)
        *m_link = nullptr;
    m_octree.Release();
}

const char* OctreeSystem::GetTypeName() const { return "OctreeSystem"; }

TypeHash OctreeSystem::GetTypeHash() const { return MakeTypeHash("OctreeSystem"); }

void OctreeSystem::SetDebugDrawing(bool enabled) { DebugOctreeVariable().Set(enabled); }

void OctreeSystem::Init(World& world) {
    RequireBoundsComponentManager(world);
    Ecs& store = world.GetEcs();
    m_boundsId = static_cast<std::int32_t>(store.GetComponentIdRegistry().GetOrAddId(TypeHashOf<BoundsComponent>()));
    std::shared_ptr<OctreeSystem*> link = m_link = std::make_shared<OctreeSystem*>(this);
    if (ComponentManagerBase* manager = store.GetComponentManager(m_boundsId))
        manager->GetRemovedObservers().Add([link](Entity e, void*) {
            if (*link)
                (*link)->m_store.Remove(e);
        });
    m_readMask = ComponentMask::Of(static_cast<std::uint32_t>(m_boundsId));
    m_writeMask = ComponentMask();
}

void OctreeSystem::OnStart() { Update(0.0f); }

void OctreeSystem::VisitDirtyBounds() {
    if (!m_world || m_boundsId < 0)
        return;
    m_world->GetEcs().ForEachChangedComponent(
        m_boundsId,
        [this](Entity e, void* address) {
            m_octree.WriteDirtyBounds(e, *static_cast<const BoundsComponent*>(address));
        },
        GetLastRunVersion());
}

void OctreeSystem::Update(float) {
    {
        ProfilerScope scope("VisitDirtyBounds");
        VisitDirtyBounds();
    }
    {
        ProfilerScope scope("AssignEntitiesToProperOctants");
        m_octree.AssignEntitiesToProperOctants();
    }
    if (DebugOctreeVariable().Get() && m_debugSink) {
        std::uint32_t counter = 0;
        m_octree.DrawOctant(m_octree.GetRoot(), counter, *m_debugSink);
    }
}

void OctreeSystem::FindInFrustums(SpatialQueryBatch<Math::Frustum>& batch, const SpatialQueryFilter& filter) const {
    m_octree.FindInFrustums(batch.shapes.data(), OctreeBatchCount(batch), batch.results.data(), &filter);
}

void OctreeSystem::FindInFrustums(SpatialQueryBatch<Math::Frustum>& batch) const {
    m_octree.FindInFrustums(batch.shapes.data(), OctreeBatchCount(batch), batch.results.data(), nullptr);
}

void OctreeSystem::FindInBoxes(SpatialQueryBatch<Math::Aabb>& batch, const SpatialQueryFilter& filter) const {
    m_octree.FindInBoxes(batch.shapes.data(), OctreeBatchCount(batch), batch.results.data(), &filter);
}

void OctreeSystem::FindInBoxes(SpatialQueryBatch<Math::Aabb>& batch) const {
    m_octree.FindInBoxes(batch.shapes.data(), OctreeBatchCount(batch), batch.results.data(), nullptr);
}

void OctreeSystem::FindInSpheres(SpatialQueryBatch<Math::Sphere>& batch, const SpatialQueryFilter& filter) const {
    m_octree.FindInSpheres(batch.shapes.data(), OctreeBatchCount(batch), batch.results.data(), &filter);
}

void OctreeSystem::FindInSpheres(SpatialQueryBatch<Math::Sphere>& batch) const {
    m_octree.FindInSpheres(batch.shapes.data(), OctreeBatchCount(batch), batch.results.data(), nullptr);
}

void OctreeSystem::FindInCylinder(Vector<Entity>& results, const Math::Cylinder& cylinder) const {
    m_octree.FindInCylinder(cylinder, results);
}

void OctreeSystem::FindInSphere(Vector<Entity>& results, const Math::Sphere& sphere,
                                const SpatialQueryFilter& filter) const {
    m_octree.FindInSpheres(&sphere, 1, &results, &filter);
}

void OctreeSystem::FindInFrustum(Vector<Entity>& results, const Math::Frustum& frustum,
                                 const SpatialQueryFilter& filter) const {
    m_octree.FindInFrustums(&frustum, 1, &results, &filter);
}

void OctreeSystem::FindInBox(Vector<Entity>& results, const Math::Aabb& box, const SpatialQueryFilter& filter) const {
    m_octree.FindInBoxes(&box, 1, &results, &filter);
}

void OctreeSystem::FindInSphere(Vector<Entity>& results, const Math::Sphere& sphere) const {
    m_octree.FindInSpheres(&sphere, 1, &results, nullptr);
}

void OctreeSystem::FindInFrustum(Vector<Entity>& results, const Math::Frustum& frustum) const {
    m_octree.FindInFrustums(&frustum, 1, &results, nullptr);
}

void OctreeSystem::FindInBox(Vector<Entity>& results, const Math::Aabb& box) const {
    m_octree.FindInBoxes(&box, 1, &results, nullptr);
}

} // namespace Vant
