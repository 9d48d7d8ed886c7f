#pragma once

#include "vuz/vant/math/Vector3.h"

namespace Vant::Math {

struct Matrix4;
struct Transform;

// Axis-aligned box as centre and half extents; any negative half extent makes it empty.
struct Aabb {
    Vector3 center;
    Vector3 halfExtents{-1.0f, -1.0f, -1.0f};

    constexpr Aabb() = default;
    constexpr Aabb(const Vector3& center_, const Vector3& halfExtents_) : center(center_), halfExtents(halfExtents_) {}

    constexpr bool IsEmpty() const { return halfExtents.x < 0.0f || halfExtents.y < 0.0f || halfExtents.z < 0.0f; }
    constexpr bool operator==(const Aabb&) const = default;

    // Grows the box to hold the point; an empty box becomes the point.
    void Merge(const Vector3& point);

    // The box of the box transformed by the upper three rows of an affine matrix. Empty boxes go
    // through the same formula.
    void TransformAffine(const Matrix4& matrix);

    void TransformBy(const Transform& transform);
};

} // namespace Vant::Math
