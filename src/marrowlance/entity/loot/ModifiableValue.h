#pragma once

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/compat/FlatMap.h"

namespace Marrowlance {

// A value with percentage and flat modifiers, each under its source.
struct ModifiableValue {
    float base = 0.0f;
    float current_value = 0.0f;
    Vant::FlatMap<Vant::StringHash, float> pct_modifiers;
    Vant::FlatMap<Vant::StringHash, float> flat_modifiers;
};

} // namespace Marrowlance
