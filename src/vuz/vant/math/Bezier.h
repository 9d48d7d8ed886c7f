#pragma once

#include "vuz/vant/math/Transform.h"
#include "vuz/vant/math/Vector3.h"

namespace Vant::Math {

template <class T> struct BezierCurve;

// A cubic curve over whole transforms: the position runs through the two handles (absolute
// positions), scale and orientation blend straight from start point to end point.
template <> struct BezierCurve<Transform> {
    Transform start_point;
    Vector3 start_handle;
    Transform end_point;
    Vector3 end_handle;

    Transform Evaluate(float t) const;
};

using TransformBezierCurve = BezierCurve<Transform>;

// The transform at t (0 to 1): cubic position, linear scale, and the orientations blended
// component by component, the end one negated when the two lie on opposite hemispheres, then
// normalised unless the blend is near zero.
Transform InterpolateBezierTransform(const Transform& startPoint, const Transform& endPoint, const Vector3& startHandle,
                                     const Vector3& endHandle, float t);

} // namespace Vant::Math
