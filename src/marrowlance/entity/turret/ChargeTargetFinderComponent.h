#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/script/Timer.h"

namespace Marrowlance {

// Looks for a target to charge at, between two distances, once per timer period.
struct ChargeTargetFinderComponent {
    Vant::Timer timer{0.0f, 1.0f};
    // Unit type bits that are never chosen.
    std::uint64_t ignore_type_mask = 0;
    Vant::IdString tag;
    float time = 1.0f;
    float min_distance = 0.0f;
    float max_distance = 0.0f;
};

} // namespace Marrowlance
