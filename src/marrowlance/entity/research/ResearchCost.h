#pragma once

#include "vuz/vant/base/UtfString.h"

namespace Marrowlance {

// A cost in a resource named by text: how many are needed and how many are paid so far.
struct ResearchCost {
    Vant::UtfString resource;
    float count = 0.0f;
    float amount = 0.0f;
};

} // namespace Marrowlance
