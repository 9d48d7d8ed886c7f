#pragma once

#include <cstdint>

#include "marrowlance/entity/research/ResearchCost.h"
#include "marrowlance/resource/ResourceAccount.h"
#include "marrowlance/resource/ResourceBasket.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

// A building that manufactures: what it holds, what a run costs and what it makes.
struct ManufacturingComponent {
    ManufacturingComponent();
    ManufacturingComponent(const ManufacturingComponent& other);
    ManufacturingComponent(ManufacturingComponent&& other);
    ManufacturingComponent& operator=(const ManufacturingComponent& other);
    ~ManufacturingComponent();

    ResourceAccount account;
    ResourceAccount manufacture_cost;
    Vant::Vector<ResearchCost> item_cost;
    ResourceBasket production;
    std::int32_t max_production = 0;
    bool creating = false;
};

} // namespace Marrowlance
