#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/script/Timer.h"

namespace Marrowlance {

// Looks for a target with a tag near the player, once per timer period.
struct PlayerTargetFinderComponent {
    Vant::Timer timer{0.0f, 1.0f};
    Vant::IdString tag;
    float in_radius = 10.0f;
    bool random_timer_at_start = false;
};

} // namespace Marrowlance
