#pragma once

#include <cstdint>
#include <functional>

#include "engine/vant/entity/System.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

struct SoABounds;
namespace Math {
struct Aabb;
struct Cylinder;
struct Frustum;
struct Sphere;
} // namespace Math

// What a query filter says of a candidate: Keep lists it, any other value drops it.
enum class QueryFilterResult : std::uint32_t { Keep = 0, Drop = 1 };

// Sees a candidate with the block that holds its box and its place (0 to 3) in that block.
using SpatialQueryFilter = std::function<QueryFilterResult(Entity, const SoABounds&, std::uint32_t)>;

// Shapes and one result list per shape: list i receives the hits of shape i. A shape without a list
// is not searched.
template <class Shape> struct SpatialQueryBatch {
    Vector<Vector<Entity>> results;
    Vector<Shape> shapes;
};

// The interface through which subsystems ask which entities' world boxes meet a shape. Every query
// appends its hits behind what the lists hold; none clears them.
class SpatialSystem : public System {
public:
    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;

    virtual void FindInFrustums(SpatialQueryBatch<Math::Frustum>& batch, const SpatialQueryFilter& filter) const = 0;
    virtual void FindInFrustums(SpatialQueryBatch<Math::Frustum>& batch) const = 0;
    virtual void FindInBoxes(SpatialQueryBatch<Math::Aabb>& batch, const SpatialQueryFilter& filter) const = 0;
    virtual void FindInBoxes(SpatialQueryBatch<Math::Aabb>& batch) const = 0;
    virtual void FindInSpheres(SpatialQueryBatch<Math::Sphere>& batch, const SpatialQueryFilter& filter) const = 0;
    virtual void FindInSpheres(SpatialQueryBatch<Math::Sphere>& batch) const = 0;
    virtual void FindInCylinder(Vector<Entity>& results, const Math::Cylinder& cylinder) const = 0;
    virtual void FindInSphere(Vector<Entity>& results, const Math::Sphere& sphere,
                              const SpatialQueryFilter& filter) const = 0;
    virtual void FindInFrustum(Vector<Entity>& results, const Math::Frustum& frustum,
                               const SpatialQueryFilter& filter) const = 0;
    virtual void FindInBox(Vector<Entity>& results, const Math::Aabb& box, const SpatialQueryFilter& filter) const = 0;
    virtual void FindInSphere(Vector<Entity>& results, const Math::Sphere& sphere) const = 0;
    virtual void FindInFrustum(Vector<Entity>& results, const Math::Frustum& frustum) const = 0;
    virtual void FindInBox(Vector<Entity>& results, const Math::Aabb& box) const = 0;
};

} // namespace Vant
