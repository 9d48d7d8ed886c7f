#pragma once

#include <cstdint>

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Vector2.h"

namespace Vant {

// A curve through control points, read by linear interpolation between them. Assignment copies the
// curve's values; each object keeps its own class.
class HighLevelLinear2DSpline {
public:
    HighLevelLinear2DSpline();
    HighLevelLinear2DSpline(const HighLevelLinear2DSpline& other);
    HighLevelLinear2DSpline(HighLevelLinear2DSpline&& other);
    HighLevelLinear2DSpline& operator=(const HighLevelLinear2DSpline& other);
    virtual ~HighLevelLinear2DSpline();

    std::uint32_t flags = 0;
    std::uint32_t segment_hint = 0;
    Vector<Math::Vector2> points;
};

} // namespace Vant
