#include "engine/vant/entity/bounds/BoundsSystem.h"

#include <xmmintrin.h>

#include <cmath>
#include <memory>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/DefaultEcsGroup.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldExecutor.h"
#include "engine/vant/entity/bounds/BoundsComponent.h"
#include "engine/vant/entity/transform/HierarchyComponents.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/math/Aabb.h"
#include "vuz/vant/math/Transform.h"

namespace Vant {

namespace {

// Rotation-scale matrix of a world transform, row by row.
struct BoundsMatrix {
    float m[3][3];
};

BoundsMatrix BoundsMatrixOf(const Math::Transform& t) {
    const float w = t.orientation.w, x = t.orientation.x, y = t.orientation.y, z = t.orientation.z;
    const float sx = t.scale.x, sy = t.scale.y, sz = t.scale.z;
    BoundsMatrix r;
    r.m[0][0] = (1.0f - 2.0f * (y * y + z * z)) * sx;
    r.m[0][1] = 2.0f * (x * y - w * z) * sy;
    r.m[0][2] = 2.0f * (x * z + w * y) * sz;
    r.m[1][0] = 2.0f * (x * y + w * z) * sx;
    r.m[1][1] = (1.0f - 2.0f * (x * x + z * z)) * sy;
    r.m[1][2] = 2.0f * (y * z - w * x) * sz;
    r.m[2][0] = 2.0f * (x * z - w * y) * sx;
    r.m[2][1] = 2.0f * (y * z + w * x) * sy;
    r.m[2][2] = (1.0f - 2.0f * (x * x + y * y)) * sz;
    return r;
}

// Four entities' transforms and boxes, one per lane; the same operations in the same order as the
// scalar path, so both give the same bits.
void BoundsCompute4(const TransformComponent* const* transforms, BoundsComponent* const* bounds) {
    alignas(16) float in[16][4];
    for (int lane = 0; lane < 4; ++lane) {
        const Math::Transform& t = transforms[lane]->world;
        const Math::Aabb& local = bounds[lane]->aabb;
        const float values[16] = {t.orientation.w, t.orientation.x,     t.orientation.y,     t.orientation.z,
                                  t.scale.x,       t.scale.y,           t.scale.z,           t.position.x,
                                  t.position.y,    t.position.z,        local.center.x,      local.center.y,
                                  local.center.z,  local.halfExtents.x, local.halfExtents.y, local.halfExtents.z};
        for (int k = 0; k < 16; ++k)
            in[k][lane] = values[k];
    }
    const __m128 w = _mm_load_ps(in[0]), x = _mm_load_ps(in[1]), y = _mm_load_ps(in[2]), z = _mm_load_ps(in[3]);
    const __m128 sx = _mm_load_ps(in[4]), sy = _mm_load_ps(in[5]), sz = _mm_load_ps(in[6]);
    const __m128 one = _mm_set1_ps(1.0f), two = _mm_set1_ps(2.0f);
    const __m128 signMask = _mm_set1_ps(-0.0f);
    const auto mul = [](__m128 a, __m128 b) { return _mm_mul_ps(a, b); };
    const auto add = [](__m128 a, __m128 b) { return _mm_add_ps(a, b); };
    const auto sub = [](__m128 a, __m128 b) { return _mm_sub_ps(a, b); };
    __m128 m[3][3];
    m[0][0] = mul(sub(one, mul(two, add(mul(y, y), mul(z, z)))), sx);
    m[0][1] = mul(mul(two, sub(mul(x, y), mul(w, z))), sy);
    m[0][2] = mul(mul(two, add(mul(x, z), mul(w, y))), sz);
    m[1][0] = mul(mul(two, add(mul(x, y), mul(w, z))), sx);
    m[1][1] = mul(sub(one, mul(two, add(mul(x, x), mul(z, z)))), sy);
    m[1][2] = mul(mul(two, sub(mul(y, z), mul(w, x))), sz);
    m[2][0] = mul(mul(two, sub(mul(x, z), mul(w, y))), sx);
    m[2][1] = mul(mul(two, add(mul(y, z), mul(w, x))), sy);
    m[2][2] = mul(sub(one, mul(two, add(mul(x, x), mul(y, y)))), sz);
    const __m128 c[3] = {_mm_load_ps(in[10]), _mm_load_ps(in[11]), _mm_load_ps(in[12])};
    const __m128 h[3] = {_mm_load_ps(in[13]), _mm_load_ps(in[14]), _mm_load_ps(in[15])};
    const __m128 p[3] = {_mm_load_ps(in[7]), _mm_load_ps(in[8]), _mm_load_ps(in[9])};
    alignas(16) float out[6][4];
    for (int row = 0; row < 3; ++row) {
        const __m128 a0 = _mm_andnot_ps(signMask, m[row][0]);
        const __m128 a1 = _mm_andnot_ps(signMask, m[row][1]);
        const __m128 a2 = _mm_andnot_ps(signMask, m[row][2]);
        _mm_store_ps(out[row], add(add(add(mul(m[row][0], c[0]), mul(m[row][1], c[1])), mul(m[row][2], c[2])), p[row]));
        _mm_store_ps(out[3 + row], add(add(mul(a0, h[0]), mul(a1, h[1])), mul(a2, h[2])));
    }
    for (int lane = 0; lane < 4; ++lane) {
        Math::Aabb& world = bounds[lane]->worldAabb;
        world.center = Math::Vector3(out[0][lane], out[1][lane], out[2][lane]);
        world.halfExtents = Math::Vector3(out[3][lane], out[4][lane], out[5][lane]);
    }
}

} // namespace

BoundsSystem::BoundsSystem() = default;
BoundsSystem::~BoundsSystem() {
    if (m_link)
        *m_link = nullptr;
}

const char* BoundsSystem::GetTypeName() const { return "BoundsSystem"; }

TypeHash BoundsSystem::GetTypeHash() const { return MakeTypeHash("BoundsSystem"); }

Math::Aabb BoundsSystem::TransformBox(const Math::Transform& world, const Math::Aabb& local) {
    const BoundsMatrix r = BoundsMatrixOf(world);
    const float* c = &local.center.x;
    const float* h = &local.halfExtents.x;
    const float* p = &world.position.x;
    float center[3];
    float half[3];
    for (int row = 0; row < 3; ++row) {
        center[row] = r.m[row][0] * c[0] + r.m[row][1] * c[1] + r.m[row][2] * c[2] + p[row];
        half[row] = std::fabs(r.m[row][0]) * h[0] + std::fabs(r.m[row][1]) * h[1] + std::fabs(r.m[row][2]) * h[2];
    }
    return Math::Aabb(Math::Vector3(center[0], center[1], center[2]), Math::Vector3(half[0], half[1], half[2]));
}

void BoundsSystem::Init(World& world) {
    Ecs& store = world.GetEcs();
    RegisterHierarchyComponentTypes(store.GetTypeRegistry());
    m_transformId = store.RegisterComponentType(TypeHashOf<TransformComponent>());
    m_readMask = ComponentMask::Of(static_cast<std::uint32_t>(m_transformId));
    RequireBoundsComponentManager(world);
    m_boundsId = static_cast<std::int32_t>(store.GetComponentIdRegistry().GetOrAddId(TypeHashOf<BoundsComponent>()));
    m_writeMask = ComponentMask::Of(static_cast<std::uint32_t>(m_boundsId));

    const std::int32_t required[2] = {m_transformId, m_boundsId};
    StorageViewQuery query;
    query.Init(store, required, 2, ComponentMask());
    m_query = std::move(query);

    // The manager may outlive the system: the observer finds it gone rather than freed.
    std::shared_ptr<BoundsSystem*> link = m_link = std::make_shared<BoundsSystem*>(this);
    if (ComponentManagerBase* manager = store.GetComponentManager(m_boundsId))
        manager->GetCreatedObservers().Add([link](Entity e, void* data) {
            if (*link)
                (*link)->OnBoundsCreated(e, *static_cast<BoundsComponent*>(data));
        });
}

void BoundsSystem::OnBoundsCreated(Entity entity, BoundsComponent& component) {
    const TransformComponent* transform = m_world ? m_world->GetComponent<TransformComponent>(entity) : nullptr;
    if (!transform)
        return;
    component.worldAabb = TransformBox(transform->world, component.aabb);
}

void BoundsSystem::Update(float, SystemExecutionContext& context) {
    m_query.SetLastRunVersion(GetLastRunVersion());
    m_query.SetChangeFilter(ComponentMask::Of(static_cast<std::uint32_t>(m_transformId)) |
                            ComponentMask::Of(static_cast<std::uint32_t>(m_boundsId)));
    ScheduleViews(context, kViewsPerTask);
}

void BoundsSystem::ScheduleViews(SystemExecutionContext& context, std::uint32_t batchSize) {
    {
        ProfilerScope pages("GetPages");
        ProfilerScope gather("GatherStorageViews");
        m_query.GatherStorageViews();
    }
    const Vector<StorageView>& views = m_query.GetViews();
    const std::uint32_t n = static_cast<std::uint32_t>(views.size());
    const std::uint32_t tasks = (n + batchSize - 1) / batchSize;
    if (tasks == 0)
        return;
    const std::uint32_t perTask = n / tasks;
    {
        ProfilerScope scheduling("Scheduling");
        for (std::uint32_t i = 0; i < tasks; ++i) {
            const StorageView* first = views.data() + perTask * i;
            context.RunJob([this, first, perTask] {
                for (std::uint32_t v = 0; v < perTask; ++v)
                    ComputeWorldBounds(first[v]);
            });
        }
    }
    for (std::uint32_t v = perTask * tasks; v < n; ++v)
        ComputeWorldBounds(views[v]);
}

void BoundsSystem::ComputeWorldBounds(const StorageView& view) const {
    const TransformComponent* transforms = view.Column<const TransformComponent>(0);
    BoundsComponent* bounds = view.Column<BoundsComponent>(1);
    std::uint32_t row = 0;
    for (; row + 4 <= view.count; row += 4) {
        const TransformComponent* t[4] = {&transforms[row], &transforms[row + 1], &transforms[row + 2],
                                          &transforms[row + 3]};
        BoundsComponent* b[4] = {&bounds[row], &bounds[row + 1], &bounds[row + 2], &bounds[row + 3]};
        BoundsCompute4(t, b);
    }
    for (; row < view.count; ++row)
        bounds[row].worldAabb = TransformBox(transforms[row].world, bounds[row].aabb);
    EcsQuery::StampView(view, 1, view.group->GetStore()->GetChangeVersion());
}

} // namespace Vant
