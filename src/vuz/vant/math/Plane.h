#pragma once

#include "vuz/vant/math/Vector3.h"

namespace Vant::Math {

// A point p is on the inner side when dot(normal, p) + distance >= 0.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;
};

struct Frustum {
    Plane planes[6];
};

} // namespace Vant::Math
