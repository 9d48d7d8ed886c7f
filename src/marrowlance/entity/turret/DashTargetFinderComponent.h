#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/script/Timer.h"

namespace Marrowlance {

// Looks for a target to dash at, between two distances and with room behind it, once per timer
// period.
struct DashTargetFinderComponent {
    Vant::Timer timer{0.0f, 1.0f};
    // Unit type bits that are never chosen.
    std::uint64_t ignore_type_mask = 0;
    Vant::IdString tag;
    float time = 1.0f;
    float min_distance = 0.0f;
    float max_distance = 0.0f;
    float available_space_behind_target = 0.0f;
};

} // namespace Marrowlance
