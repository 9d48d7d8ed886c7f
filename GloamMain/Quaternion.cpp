#include "GloamMain/Quaternion.h"

#include "vuz/vant/math/Quaternion.h"

namespace Gloam {

Quaternion Quaternion::SphericalInterpolate(float t, const Quaternion& p, const Quaternion& q, bool shortestPath) {
    const Vant::Math::Quaternion blended = Vant::Math::Quaternion::Slerp(
        Vant::Math::Quaternion(p.w, p.x, p.y, p.z), Vant::Math::Quaternion(q.w, q.x, q.y, q.z), t, shortestPath);
    return Quaternion{blended.w, blended.x, blended.y, blended.z};
}

} // namespace Gloam
