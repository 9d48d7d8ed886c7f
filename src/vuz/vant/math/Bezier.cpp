#include "vuz/vant/math/Bezier.h"

namespace Vant::Math {

Transform InterpolateBezierTransform(const Transform& startPoint, const Transform& endPoint, const Vector3& startHandle,
                                     const Vector3& endHandle, float t) {
    const float u = 1.0f - t;
    Transform result;
    result.position = startPoint.position * (u * u * u) + startHandle * (3.0f * u * u * t) +
                      endHandle * (3.0f * u * t * t) + endPoint.position * (t * t * t);
    result.scale = startPoint.scale * u + endPoint.scale * t;
    const Quaternion& from = startPoint.orientation;
    const Quaternion& to = endPoint.orientation;
    // q and -q are one rotation: blending towards the nearer of the two keeps the path short.
    const float s = from.Dot(to) >= 0.0f ? t : -t;
    result.orientation =
        Quaternion(u * from.w + s * to.w, u * from.x + s * to.x, u * from.y + s * to.y, u * from.z + s * to.z);
    result.orientation.Normalize();
    return result;
}

Transform BezierCurve<Transform>::Evaluate(float t) const {
    return InterpolateBezierTransform(start_point, end_point, start_handle, end_handle, t);
}

} // namespace Vant::Math
