#pragma once

#include "vuz/vant/math/Vector2.h"

namespace Vant::Math {

// Axis-aligned rectangle as minimum and maximum corners. The default is the empty rectangle
// (largest float minima, -11111 maxima); a rectangle whose width is not above 0 is empty.
struct Aabb2 {
    Vector2 min{3.4028235e38f, 3.4028235e38f};
    Vector2 max{-11111.0f, -11111.0f};

    constexpr Aabb2() = default;
    constexpr Aabb2(const Vector2& min_, const Vector2& max_) : min(min_), max(max_) {}

    constexpr bool IsEmpty() const { return !(max.x - min.x > 0.0f); }
    constexpr bool operator==(const Aabb2&) const = default;
};

} // namespace Vant::Math
