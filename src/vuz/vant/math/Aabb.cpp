#include "vuz/vant/math/Aabb.h"

#include <algorithm>
#include <cmath>

#include "vuz/vant/math/Matrix4.h"
#include "vuz/vant/math/Transform.h"

namespace Vant::Math {

void Aabb::Merge(const Vector3& point) {
    if (IsEmpty()) {
        center = point;
        halfExtents = Vector3::Zero();
        return;
    }
    for (int i = 0; i < 3; ++i) {
        const float low = std::min(center[i] - halfExtents[i], point[i]);
        const float high = std::max(center[i] + halfExtents[i], point[i]);
        center[i] = (high + low) * 0.5f;
        halfExtents[i] = (high - low) * 0.5f;
    }
}

void Aabb::TransformAffine(const Matrix4& m) {
    const Vector3 c = center;
    const Vector3 h = halfExtents;
    for (int i = 0; i < 3; ++i) {
        center[i] = m(i, 0) * c.x + m(i, 1) * c.y + m(i, 2) * c.z + m(i, 3);
        halfExtents[i] = std::fabs(m(i, 0)) * h.x + std::fabs(m(i, 1)) * h.y + std::fabs(m(i, 2)) * h.z;
    }
}

void Aabb::TransformBy(const Transform& transform) { TransformAffine(transform.ToMatrix()); }

} // namespace Vant::Math
