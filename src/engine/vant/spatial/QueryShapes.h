#pragma once

#include "vuz/vant/math/Aabb.h"
#include "vuz/vant/math/Plane.h"
#include "vuz/vant/math/Vector3.h"

namespace Vant::Math {

struct Sphere {
    float radius = 1.0f;
    Vector3 center;
};

// The axis runs from the origin to origin + direction * length; the direction is a unit vector.
struct Cylinder {
    Vector3 direction{1.0f, 0.0f, 0.0f};
    Vector3 origin;
    float radius = 0.0f;
    float length = 0.0f;
};

// False when the box lies wholly behind the origin's plane across the axis or wholly beyond the end's;
// true when it holds the origin, the end or the midpoint; otherwise the axis widened by the radius is
// classified against the box's faces, and at last a box corner strictly within the radius of the
// axis line decides.
bool CylinderIntersectsAabb(const Cylinder& cylinder, const Aabb& box);

} // namespace Vant::Math
