#pragma once

#include "vuz/vant/base/IdString.h"

namespace Marrowlance {

// A direct damage of one damage type.
struct Damage {
    Vant::IdString type;
    float value = 0.0f;
};

} // namespace Marrowlance
