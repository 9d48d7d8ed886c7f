#pragma once

#include "marrowlance/entity/research/ResearchCost.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Marrowlance {

// A price as blueprints write it: entries named by text, not yet told apart into gameplay
// resources and items. Entities get a CostComponent built from it.
struct CostDesc {
    Vant::Vector<ResearchCost> account;
    bool is_unique = false;
};

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::CostDesc);
