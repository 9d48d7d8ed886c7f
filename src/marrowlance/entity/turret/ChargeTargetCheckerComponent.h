#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/script/Timer.h"

namespace Marrowlance {

// Tells a charging entity whether its charge at the target of a tag hits or misses, every 0.2 s.
struct ChargeTargetCheckerComponent {
    Vant::Timer timer{0.0f, 0.2f};
    Vant::IdString tag;
    // Degrees: the charge misses when the target leaves half of it either side of the heading.
    float angle = 0.0f;
};

} // namespace Marrowlance
