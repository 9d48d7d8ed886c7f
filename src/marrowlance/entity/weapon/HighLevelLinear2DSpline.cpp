#include "marrowlance/entity/weapon/HighLevelLinear2DSpline.h"

namespace Vant {

HighLevelLinear2DSpline::HighLevelLinear2DSpline() = default;
HighLevelLinear2DSpline::HighLevelLinear2DSpline(const HighLevelLinear2DSpline& other) = default;
HighLevelLinear2DSpline::HighLevelLinear2DSpline(HighLevelLinear2DSpline&& other) = default;
HighLevelLinear2DSpline& HighLevelLinear2DSpline::operator=(const HighLevelLinear2DSpline& other) = default;
HighLevelLinear2DSpline::~HighLevelLinear2DSpline() = default;

} // namespace Vant
