#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Marrowlance {

// A cost in a resource named by text: how many are needed and how many are paid so far.
struct ResearchCost {
    Vant::UtfString resource;
    float count = 0.0f;
    float amount = 0.0f;
};

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::ResearchCost);
