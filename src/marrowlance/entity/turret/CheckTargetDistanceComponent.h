#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/script/Timer.h"

namespace Marrowlance {

// Raises "distance_threshold_reached" once the target of a tag is near enough; checked once per
// timer period.
struct CheckTargetDistanceComponent {
    Vant::Timer timer{0.0f, 1.0f};
    Vant::IdString tag;
    // The distance, under the name the data uses.
    float angle = 0.0f;
};

} // namespace Marrowlance
