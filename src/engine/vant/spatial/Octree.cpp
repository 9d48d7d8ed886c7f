#include "engine/vant/spatial/Octree.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>

#include "engine/vant/entity/bounds/BoundsComponent.h"
#include "engine/vant/entity/bounds/BoundsComponentMemMgr.h"
#include "engine/vant/spatial/DebugBoxSink.h"
#include "engine/vant/spatial/QueryShapes.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/math/Aabb.h"
#include "vuz/vant/math/Color.h"
#include "vuz/vant/math/Quaternion.h"

namespace Vant {

namespace {

constexpr const char* kOctreeLocation = "engine/vant/spatial/Octree";
constexpr std::size_t kOctreeBatchShapes = 32;

const __m128 kOctreeSignMask = _mm_set1_ps(-0.0f);

inline __m128 OctreeAbs(__m128 v) { return _mm_andnot_ps(kOctreeSignMask, v); }

// Bit p set: entry p of the block lies in the octant.
unsigned OctreeContainedMask(const Octant& o, const SoABoundsBlock& b) {
    const __m128 c[3] = {_mm_load_ps(b.centerX), _mm_load_ps(b.centerY), _mm_load_ps(b.centerZ)};
    const __m128 e[3] = {_mm_load_ps(b.halfX), _mm_load_ps(b.halfY), _mm_load_ps(b.halfZ)};
    const float oc[3] = {o.center.x, o.center.y, o.center.z};
    const float og[3] = {o.halfExtents.x, o.halfExtents.y, o.halfExtents.z};
    __m128 inside = _mm_castsi128_ps(_mm_set1_epi32(-1));
    for (int axis = 0; axis < 3; ++axis) {
        const __m128 centre = _mm_set1_ps(oc[axis]);
        const __m128 half = _mm_set1_ps(og[axis]);
        const __m128 low = OctreeAbs(_mm_sub_ps(_mm_sub_ps(c[axis], e[axis]), centre));
        const __m128 high = OctreeAbs(_mm_sub_ps(_mm_add_ps(c[axis], e[axis]), centre));
        inside = _mm_and_ps(inside, _mm_and_ps(_mm_cmple_ps(low, half), _mm_cmple_ps(high, half)));
    }
    return static_cast<unsigned>(_mm_movemask_ps(inside));
}

// Walks a segment from its last entry to its first and moves every entry the test picks to the
// destination. A move fills the hole with the segment's last entry, which was already walked.
template <class Pick>
void OctreeMoveEntries(BoundsComponentMemMgr& store, BoundsSegmentMemMgr& source, BoundsSegmentMemMgr& destination,
                       const Octant& test, Pick pick) {
    const std::uint32_t count = source.GetCount();
    if (count == 0)
        return;
    for (std::uint32_t block = (count - 1) / 4 + 1; block-- > 0;) {
        SoABounds view = source.GetView(block * 4);
        const unsigned contained = OctreeContainedMask(test, *view.second);
        const std::uint32_t places = std::min<std::uint32_t>(4, count - block * 4);
        for (std::uint32_t place = places; place-- > 0;)
            if (pick((contained >> place) & 1u))
                store.MoveToSegment(view.entities[place], destination);
    }
}

struct OctreeBoxOps {
    using Shape = Math::Aabb;
    struct Wide {
        __m128 c[3];
        __m128 h[3];
    };
    static bool Test(const Shape& q, float cx, float cy, float cz, float ex, float ey, float ez) {
        return !(std::fabs(q.center.x - cx) > q.halfExtents.x + ex ||
                 std::fabs(q.center.y - cy) > q.halfExtents.y + ey ||
                 std::fabs(q.center.z - cz) > q.halfExtents.z + ez);
    }
    static void Prepare(const Shape& q, Wide& w) {
        w.c[0] = _mm_set1_ps(q.center.x);
        w.c[1] = _mm_set1_ps(q.center.y);
        w.c[2] = _mm_set1_ps(q.center.z);
        w.h[0] = _mm_set1_ps(q.halfExtents.x);
        w.h[1] = _mm_set1_ps(q.halfExtents.y);
        w.h[2] = _mm_set1_ps(q.halfExtents.z);
    }
    static unsigned Test4(const Wide& w, const SoABoundsBlock& b) {
        const __m128 outX = _mm_cmpgt_ps(OctreeAbs(_mm_sub_ps(w.c[0], _mm_load_ps(b.centerX))),
                                         _mm_add_ps(w.h[0], _mm_load_ps(b.halfX)));
        const __m128 outY = _mm_cmpgt_ps(OctreeAbs(_mm_sub_ps(w.c[1], _mm_load_ps(b.centerY))),
                                         _mm_add_ps(w.h[1], _mm_load_ps(b.halfY)));
        const __m128 outZ = _mm_cmpgt_ps(OctreeAbs(_mm_sub_ps(w.c[2], _mm_load_ps(b.centerZ))),
                                         _mm_add_ps(w.h[2], _mm_load_ps(b.halfZ)));
        return ~static_cast<unsigned>(_mm_movemask_ps(_mm_or_ps(_mm_or_ps(outX, outY), outZ))) & 0xFu;
    }
};

struct OctreeSphereOps {
    using Shape = Math::Sphere;
    struct Wide {
        __m128 s[3];
        __m128 r2;
    };
    static bool Test(const Shape& q, float cx, float cy, float cz, float ex, float ey, float ez) {
        const float dx = std::min(cx + ex, std::max(cx - ex, q.center.x)) - q.center.x;
        const float dy = std::min(cy + ey, std::max(cy - ey, q.center.y)) - q.center.y;
        const float dz = std::min(cz + ez, std::max(cz - ez, q.center.z)) - q.center.z;
        return dx * dx + dy * dy + dz * dz < q.radius * q.radius;
    }
    static void Prepare(const Shape& q, Wide& w) {
        w.s[0] = _mm_set1_ps(q.center.x);
        w.s[1] = _mm_set1_ps(q.center.y);
        w.s[2] = _mm_set1_ps(q.center.z);
        w.r2 = _mm_set1_ps(q.radius * q.radius);
    }
    static __m128 Delta(__m128 c, __m128 e, __m128 s) {
        return _mm_sub_ps(_mm_min_ps(_mm_add_ps(c, e), _mm_max_ps(_mm_sub_ps(c, e), s)), s);
    }
    static unsigned Test4(const Wide& w, const SoABoundsBlock& b) {
        const __m128 dx = Delta(_mm_load_ps(b.centerX), _mm_load_ps(b.halfX), w.s[0]);
        const __m128 dy = Delta(_mm_load_ps(b.centerY), _mm_load_ps(b.halfY), w.s[1]);
        const __m128 dz = Delta(_mm_load_ps(b.centerZ), _mm_load_ps(b.halfZ), w.s[2]);
        const __m128 d2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
        return static_cast<unsigned>(_mm_movemask_ps(_mm_cmplt_ps(d2, w.r2)));
    }
};

struct OctreeFrustumOps {
    using Shape = Math::Frustum;
    struct Wide {
        __m128 n[6][3];
        __m128 d[6];
    };
    static bool Test(const Shape& q, float cx, float cy, float cz, float ex, float ey, float ez) {
        for (const Math::Plane& p : q.planes) {
            const float dist = p.normal.x * cx + p.normal.y * cy + (p.normal.z * cz + p.distance);
            const float spread = std::fabs(p.normal.x * ex) + std::fabs(p.normal.y * ey) + std::fabs(p.normal.z * ez);
            if (dist < -spread)
                return false;
        }
        return true;
    }
    static void Prepare(const Shape& q, Wide& w) {
        for (int i = 0; i < 6; ++i) {
            w.n[i][0] = _mm_set1_ps(q.planes[i].normal.x);
            w.n[i][1] = _mm_set1_ps(q.planes[i].normal.y);
            w.n[i][2] = _mm_set1_ps(q.planes[i].normal.z);
            w.d[i] = _mm_set1_ps(q.planes[i].distance);
        }
    }
    static unsigned Test4(const Wide& w, const SoABoundsBlock& b) {
        const __m128 cx = _mm_load_ps(b.centerX), cy = _mm_load_ps(b.centerY), cz = _mm_load_ps(b.centerZ);
        const __m128 ex = _mm_load_ps(b.halfX), ey = _mm_load_ps(b.halfY), ez = _mm_load_ps(b.halfZ);
        unsigned inside = 0xFu;
        for (int i = 0; i < 6 && inside; ++i) {
            const __m128 dist = _mm_add_ps(_mm_add_ps(_mm_mul_ps(w.n[i][0], cx), _mm_mul_ps(w.n[i][1], cy)),
                                           _mm_add_ps(_mm_mul_ps(w.n[i][2], cz), w.d[i]));
            const __m128 spread =
                _mm_add_ps(_mm_add_ps(OctreeAbs(_mm_mul_ps(w.n[i][0], ex)), OctreeAbs(_mm_mul_ps(w.n[i][1], ey))),
                           OctreeAbs(_mm_mul_ps(w.n[i][2], ez)));
            const __m128 outside = _mm_cmplt_ps(dist, _mm_xor_ps(spread, kOctreeSignMask));
            inside &= ~static_cast<unsigned>(_mm_movemask_ps(outside));
        }
        return inside;
    }
};

// The traversal of one query over the tree.
template <class Ops> struct OctreeQueryRun {
    using Shape = typename Ops::Shape;
    const Shape* shapes;
    std::size_t count;
    Vector<Entity>* results;
    const SpatialQueryFilter* filter;

    void Emit(SoABounds view, std::uint32_t place, Vector<Entity>& list) const {
        const Entity entity = view.entities[place];
        view.position = static_cast<std::uint8_t>(place);
        if (!filter || (*filter)(entity, view, place) == QueryFilterResult::Keep)
            list.push_back(entity);
    }

    void TestEntities(const BoundsSegmentMemMgr& segment, const typename Ops::Wide* wide, const Shape* const* kept,
                      Vector<Entity>* const* lists, std::size_t keptCount) const {
        const std::uint32_t entries = segment.GetCount();
        SoABounds view = segment.GetView(0);
        for (std::uint32_t block = 0; block < entries / 4; ++block, view.Advance(1))
            for (std::size_t k = 0; k < keptCount; ++k) {
                const unsigned hits = Ops::Test4(wide[k], *view.second);
                for (std::uint32_t place = 0; place < 4; ++place)
                    if ((hits >> place) & 1u)
                        Emit(view, place, *lists[k]);
            }
        const SoABoundsBlock& last = *view.second;
        for (std::uint32_t place = 0; place < entries % 4; ++place)
            for (std::size_t k = 0; k < keptCount; ++k)
                if (Ops::Test(*kept[k], last.centerX[place], last.centerY[place], last.centerZ[place],
                              last.halfX[place], last.halfY[place], last.halfZ[place]))
                    Emit(view, place, *lists[k]);
    }

    void Visit(const Octant& octant) const {
        bool anyPassed = false;
        for (std::size_t start = 0; start < count; start += kOctreeBatchShapes) {
            const std::size_t end = std::min(count, start + kOctreeBatchShapes);
            typename Ops::Wide wide[kOctreeBatchShapes];
            const Shape* kept[kOctreeBatchShapes];
            Vector<Entity>* lists[kOctreeBatchShapes];
            std::size_t keptCount = 0;
            for (std::size_t i = start; i < end; ++i) {
                if (!Ops::Test(shapes[i], octant.center.x, octant.center.y, octant.center.z, octant.halfExtents.x,
                               octant.halfExtents.y, octant.halfExtents.z))
                    continue;
                Ops::Prepare(shapes[i], wide[keptCount]);
                kept[keptCount] = &shapes[i];
                lists[keptCount] = &results[i];
                ++keptCount;
            }
            if (keptCount != 0) {
                anyPassed = true;
                TestEntities(*octant.storage, wide, kept, lists, keptCount);
            }
        }
        if (octant.children && anyPassed)
            for (int child = 0; child < 8; ++child)
                Visit(octant.children[child]);
    }
};

// Whether the cylinder can meet anything inside the box: the box's span along the axis reaches the
// cylinder's, and the axis line passes within the radius of the box on every axis. Entity boxes lie
// inside their octant, so every entity the exact test accepts sits in an octant this accepts.
bool OctreeCylinderMayMeet(const Math::Cylinder& cylinder, const Octant& octant) {
    const Math::Vector3& d = cylinder.direction;
    const Math::Vector3& e = octant.halfExtents;
    const float extent = std::fabs(d.x * e.x) + std::fabs(d.y * e.y) + std::fabs(d.z * e.z);
    const float along = d.Dot(octant.center - cylinder.origin);
    const float slack = 1e-4f * (extent + std::fabs(along) + cylinder.radius + cylinder.length) + 1e-6f;
    if (along + extent < -slack || along - extent > cylinder.length + slack)
        return false;
    float low = -std::numeric_limits<float>::infinity();
    float high = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float grown = e[axis] + std::fabs(cylinder.radius) + slack;
        const float boxLow = octant.center[axis] - grown;
        const float boxHigh = octant.center[axis] + grown;
        if (d[axis] == 0.0f) {
            if (cylinder.origin[axis] < boxLow || cylinder.origin[axis] > boxHigh)
                return false;
            continue;
        }
        float t0 = (boxLow - cylinder.origin[axis]) / d[axis];
        float t1 = (boxHigh - cylinder.origin[axis]) / d[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        low = std::max(low, t0);
        high = std::min(high, t1);
    }
    return low <= high + slack;
}

void OctreeCylinderVisit(const Math::Cylinder& cylinder, const Octant& octant, Vector<Entity>& results) {
    if (!OctreeCylinderMayMeet(cylinder, octant))
        return;
    const BoundsSegmentMemMgr& segment = *octant.storage;
    const std::uint32_t entries = segment.GetCount();
    for (std::uint32_t slot = 0; slot < entries; ++slot) {
        const SoABounds view = segment.GetView(slot);
        const std::uint32_t place = view.position;
        const SoABoundsBlock& b = *view.second;
        const Math::Aabb box(Math::Vector3(b.centerX[place], b.centerY[place], b.centerZ[place]),
                             Math::Vector3(b.halfX[place], b.halfY[place], b.halfZ[place]));
        if (Math::CylinderIntersectsAabb(cylinder, box))
            results.push_back(view.entities[place]);
    }
    if (octant.children)
        for (int child = 0; child < 8; ++child)
            OctreeCylinderVisit(cylinder, octant.children[child], results);
}

// One colour per visit index, for the whole process.
struct OctreeColours {
    std::mutex lock;
    Vector<Color> colours;
};

OctreeColours& GetOctreeColours() {
    static OctreeColours colours;
    return colours;
}

} // namespace

void Octant::ComputeChildBoxes(Math::Vector3* centers, Math::Vector3* halves) const {
    // Signs per child: x, y, z (0 lower, 1 upper).
    static constexpr int kSigns[8][3] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0},
                                         {0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}};
    const Math::Vector3 minimum = center - halfExtents;
    const Math::Vector3 maximum = center + halfExtents;
    for (int child = 0; child < 8; ++child)
        for (int axis = 0; axis < 3; ++axis) {
            const float low = kSigns[child][axis] ? center[axis] : minimum[axis];
            const float high = kSigns[child][axis] ? maximum[axis] : center[axis];
            centers[child][axis] = (low + high) * 0.5f;
            halves[child][axis] = (high - low) * 0.5f;
        }
}

void Octant::MoveUncontainedToParent() {
    if (!parent || storage->GetCount() == 0)
        return;
    OctreeMoveEntries(owner->GetStore(), *storage, *parent->storage, *this, [](bool inside) { return !inside; });
}

void Octant::MoveIntoContainingChild() {
    if (!children || storage->GetCount() == 0)
        return;
    for (int child = 0; child < 8; ++child)
        OctreeMoveEntries(owner->GetStore(), *storage, *children[child].storage, children[child],
                          [](bool inside) { return inside; });
}

Octree::Octree(BoundsComponentMemMgr& store) : m_store(&store) {}

Octree::~Octree() { Release(); }

void Octree::BuildLevels(std::uint32_t depth, const Math::Aabb& root) {
    if (depth < 1 || depth > kMaxDepth) {
        const std::uint32_t used = std::clamp<std::uint32_t>(depth, 1, kMaxDepth);
        const std::string text = "ERROR: an octree depth of " + std::to_string(depth) + " is out of range; " +
                                 std::to_string(used) + " is used";
        Log(text.c_str(), kOctreeLocation);
        depth = used;
    }
    Release();
    m_levels.resize(depth);
    m_levels[0].resize(1);
    Octant& top = m_levels[0][0];
    top.owner = this;
    top.storage = m_store->GetRootSegment();
    top.center = root.center;
    top.halfExtents = root.halfExtents;
    for (std::uint32_t level = 1; level < depth; ++level) {
        Vector<Octant>& octants = m_levels[level];
        octants.resize(m_levels[level - 1].size() * 8);
        for (std::size_t k = 0; k < m_levels[level - 1].size(); ++k) {
            Octant& parent = m_levels[level - 1][k];
            parent.children = &octants[8 * k];
            Math::Vector3 centers[8];
            Math::Vector3 halves[8];
            parent.ComputeChildBoxes(centers, halves);
            for (int child = 0; child < 8; ++child) {
                Octant& octant = octants[8 * k + static_cast<std::size_t>(child)];
                octant.owner = this;
                octant.parent = &parent;
                octant.center = centers[child];
                octant.halfExtents = halves[child];
                octant.storage = m_store->AddSegment();
            }
        }
    }
}

void Octree::WriteDirtyBounds(Entity entity, const BoundsComponent& bounds) {
    m_store->FindOrAdd(entity).SetBox(bounds.worldAabb);
}

void Octree::AssignEntitiesToProperOctants() {
    for (std::size_t level = m_levels.size(); level-- > 1;)
        for (Octant& octant : m_levels[level])
            octant.MoveUncontainedToParent();
    for (std::size_t level = 0; level + 1 < m_levels.size(); ++level)
        for (Octant& octant : m_levels[level])
            octant.MoveIntoContainingChild();
}

void Octree::DrawOctant(const Octant& octant, std::uint32_t& counter, DebugBoxSink& sink) const {
    Color line;
    {
        OctreeColours& colours = GetOctreeColours();
        std::lock_guard<std::mutex> guard(colours.lock);
        if (counter >= colours.colours.size())
            colours.colours.push_back(GetRandomPaletteColor());
        line = colours.colours[counter];
    }
    sink.AddBox(octant.center, Math::Quaternion::Identity(), octant.halfExtents * 2.0f, Color{}, line, 0);
    ++counter;
    if (octant.children)
        for (int child = 0; child < 8; ++child)
            DrawOctant(octant.children[child], counter, sink);
}

void Octree::Release() {
    for (std::size_t level = 1; level < m_levels.size(); ++level)
        for (Octant& octant : m_levels[level])
            m_store->RemoveSegment(octant.storage);
    m_levels.clear();
}

void Octree::FindInBoxes(const Math::Aabb* shapes, std::size_t count, Vector<Entity>* results,
                         const SpatialQueryFilter* filter) const {
    if (!m_levels.empty())
        OctreeQueryRun<OctreeBoxOps>{shapes, count, results, filter}.Visit(GetRoot());
}

void Octree::FindInSpheres(const Math::Sphere* shapes, std::size_t count, Vector<Entity>* results,
                           const SpatialQueryFilter* filter) const {
    if (!m_levels.empty())
        OctreeQueryRun<OctreeSphereOps>{shapes, count, results, filter}.Visit(GetRoot());
}

void Octree::FindInFrustums(const Math::Frustum* shapes, std::size_t count, Vector<Entity>* results,
                            const SpatialQueryFilter* filter) const {
    if (!m_levels.empty())
        OctreeQueryRun<OctreeFrustumOps>{shapes, count, results, filter}.Visit(GetRoot());
}

void Octree::FindInCylinder(const Math::Cylinder& cylinder, Vector<Entity>& results) const {
    if (!m_levels.empty())
        OctreeCylinderVisit(cylinder, GetRoot(), results);
}

} // namespace Vant
