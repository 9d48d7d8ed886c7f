#pragma once

#include "vuz/vant/base/IdString.h"

namespace Marrowlance {

// A damage of one damage type dealt over time.
struct TimeDamage {
    Vant::IdString type;
    float value = 0.0f;
    float duration = 0.0f;
};

} // namespace Marrowlance
