#include "engine/vant/spatial/QueryShapes.h"

#include <algorithm>
#include <cmath>

namespace Vant::Math {

namespace {

bool ShapeBoxContains(const Aabb& box, const Vector3& p) {
    return std::fabs(p.x - box.center.x) <= box.halfExtents.x && std::fabs(p.y - box.center.y) <= box.halfExtents.y &&
           std::fabs(p.z - box.center.z) <= box.halfExtents.z;
}

} // namespace

bool CylinderIntersectsAabb(const Cylinder& cylinder, const Aabb& box) {
    const Vector3& d = cylinder.direction;
    const Vector3& e = box.halfExtents;
    const float extent = std::fabs(d.x * e.x) + std::fabs(d.y * e.y) + std::fabs(d.z * e.z);
    const float along = d.Dot(box.center - cylinder.origin);
    if (along + extent < 0.0f || along - extent > cylinder.length)
        return false;
    const Vector3 end = cylinder.origin + d * cylinder.length;
    const Vector3 middle = cylinder.origin + d * (cylinder.length * 0.5f);
    if (ShapeBoxContains(box, cylinder.origin) || ShapeBoxContains(box, end) || ShapeBoxContains(box, middle))
        return true;

    bool insideAll = true;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = std::min(cylinder.origin[axis], end[axis]) - cylinder.radius;
        const float high = std::max(cylinder.origin[axis], end[axis]) + cylinder.radius;
        const float boxLow = box.center[axis] - e[axis];
        const float boxHigh = box.center[axis] + e[axis];
        if (high < boxLow || low > boxHigh)
            return false;
        if (low < boxLow || high > boxHigh)
            insideAll = false;
    }
    if (insideAll)
        return true;

    const float radiusSquared = cylinder.radius * cylinder.radius;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p(box.center.x + ((corner & 1) ? e.x : -e.x), box.center.y + ((corner & 2) ? e.y : -e.y),
                        box.center.z + ((corner & 4) ? e.z : -e.z));
        const Vector3 offset = p - cylinder.origin;
        const Vector3 across = offset - d * offset.Dot(d);
        if (across.Dot(across) < radiusSquared)
            return true;
    }
    return false;
}

} // namespace Vant::Math
