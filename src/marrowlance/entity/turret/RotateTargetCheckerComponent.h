#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/script/Timer.h"

namespace Marrowlance {

// Raises "rotate_reached" once the entity faces the target of a tag within an angle.
struct RotateTargetCheckerComponent {
    Vant::Timer timer{0.0f, 0.2f};
    Vant::IdString tag;
    // Degrees.
    float angle = 0.0f;
    float refresh_rate = 0.2f;
};

} // namespace Marrowlance
