#pragma once

#include "engine/vant/entity/ComponentSerializerTraits.h"
#include "marrowlance/entity/research/ResearchCost.h"
#include "marrowlance/resource/ResourceAccount.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

struct CostDesc;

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

// Blueprints give the CostDesc; templates made from entities hold the component itself.
namespace Vant {
template <> struct ComponentSerializerTraits<Marrowlance::CostComponent> {
    static constexpr ComponentSerializerVariant kVariant = ComponentSerializerVariant::WithDesc;
    using Description = Marrowlance::CostDesc;
};
} // namespace Vant
