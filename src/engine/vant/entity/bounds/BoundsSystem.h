#pragma once

#include <cstdint>
#include <memory>

#include "engine/vant/entity/EcsQuery.h"
#include "engine/vant/entity/System.h"

namespace Vant {

struct BoundsComponent;
struct StorageView;
struct TransformComponent;
namespace Math {
struct Aabb;
struct Transform;
} // namespace Math

// Keeps world boxes current: each step it recomputes the boxes of every chunk in which a transform
// or a bounds component changed since its previous run, in tasks of at most 100 chunks, and it fills
// the world box of a bounds component when the component is created.
class BoundsSystem : public System {
public:
    static constexpr std::uint32_t kViewsPerTask = 100;

    BoundsSystem();
    ~BoundsSystem() override;
    BoundsSystem(const BoundsSystem&) = delete;
    BoundsSystem& operator=(const BoundsSystem&) = delete;

    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;
    void Init(World& world) override;
    void Update(float dt, SystemExecutionContext& context) override;

    // Every entity of the view: world box from its world transform and local box; then the chunk's
    // bounds version, and its group's, raised to the store's current version.
    void ComputeWorldBounds(const StorageView& view) const;
    void OnBoundsCreated(Entity entity, BoundsComponent& component);

    // The local box carried by a world transform (rotation and scale about the position).
    static Math::Aabb TransformBox(const Math::Transform& world, const Math::Aabb& local);

    const StorageViewQuery& GetQuery() const { return m_query; }

private:
    void ScheduleViews(SystemExecutionContext& context, std::uint32_t batchSize);

    StorageViewQuery m_query;
    std::int32_t m_boundsId = -1;
    std::int32_t m_transformId = -1;
    // Cleared when the system goes, so that the created observer it left behind does nothing.
    std::shared_ptr<BoundsSystem*> m_link;
};

} // namespace Vant
