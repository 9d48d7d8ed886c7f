#include "vuz/vant/math/Vector3.h"

#include <cmath>

namespace Vant::Math {

float Vector3::Length() const { return std::sqrt(x * x + y * y + z * z); }

float Vector3::Normalize() {
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length > 1.1920929e-7f) {
        const float inverse = 1.0f / length;
        x *= inverse;
        y *= inverse;
        z *= inverse;
    }
    return length;
}

} // namespace Vant::Math
