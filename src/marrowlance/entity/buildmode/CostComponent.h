#pragma once

#include "marrowlance/entity/research/ResearchCost.h"
#include "marrowlance/resource/ResourceAccount.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

// What a building or item costs: amounts of gameplay resources, and the costs of resources that are not
// gameplay resources, kept by name.
struct CostComponent {
    CostComponent();
    CostComponent(const CostComponent& other);
    CostComponent(CostComponent&& other);
    CostComponent& operator=(const CostComponent& other);
    ~CostComponent();

    ResourceAccount account;
    Vant::Vector<ResearchCost> item_costs;
    bool is_unique = false;
};

} // namespace Marrowlance
