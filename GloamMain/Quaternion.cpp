#include "GloamMain/Quaternion.h"

#include <cmath>

namespace Gloam {

Quaternion Quaternion::SphericalInterpolate(float t, const Quaternion& p, const Quaternion& q, bool shortestPath) {
    float cosine = p.w * q.w + p.x * q.x + p.y * q.y + p.z * q.z;
    Quaternion target = q;
    if (cosine < 0.0f && shortestPath) {
        cosine = -cosine;
        target = Quaternion{-q.w, -q.x, -q.y, -q.z};
    }
    float a = 1.0f - t;
    float b = t;
    // Nearly parallel: the sine below vanishes, and the straight blend is as good.
    if (std::fabs(cosine) < 1.0f - 1e-3f) {
        const float sine = std::sqrt(1.0f - cosine * cosine);
        const float angle = std::atan2(sine, cosine);
        a = std::sin((1.0f - t) * angle) / sine;
        b = std::sin(t * angle) / sine;
    }
    Quaternion result{a * p.w + b * target.w, a * p.x + b * target.x, a * p.y + b * target.y, a * p.z + b * target.z};
    const float length =
        std::sqrt(result.w * result.w + result.x * result.x + result.y * result.y + result.z * result.z);
    if (length > 0.0f) {
        result.w /= length;
        result.x /= length;
        result.y /= length;
        result.z /= length;
    }
    return result;
}

} // namespace Gloam
