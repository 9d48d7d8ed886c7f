#pragma once

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Bezier.h"
#include "vuz/vant/reflection/TypeName.h"

namespace Vant {
namespace Math {

template <class T> struct BezierPath;

// Curves travelled in order; consecutive curves need not join.
template <> struct BezierPath<Transform> { Vector<BezierCurve<Transform>> curves; };

using TransformBezierPath = BezierPath<Transform>;

} // namespace Math

template <> struct TypeName<Math::BezierCurve<Math::Transform>> : Lit<"TransformBezierCurve"> {};
template <> struct TypeName<Math::BezierPath<Math::Transform>> : Lit<"TransformBezierPath"> {};

} // namespace Vant
