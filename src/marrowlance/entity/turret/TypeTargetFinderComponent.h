#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/script/Timer.h"

namespace Marrowlance {

// Looks for a target of some entity types with a tag, once per timer period.
struct TypeTargetFinderComponent {
    Vant::Timer timer{0.0f, 1.0f};
    Vant::IdString tag;
    float in_radius = 10.0f;
    bool pick_random = false;
    bool random_timer_at_start = false;
    std::uint64_t target_type = 0;
};

} // namespace Marrowlance
