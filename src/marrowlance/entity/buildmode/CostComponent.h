#pragma once

#include "engine/vant/entity/ComponentSerializerTraits.h"
#include "marrowlance/entity/research/ResearchCost.h"
#include "marrowlance/resource/ResourceAccount.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

struct CostDesc;

// What a building or item costs: amounts of gameplay resources, and the costs of resources that are not
// gameplay resources, kept by name.
struct CostComponent {
    CostComponent();
    // An empty component filled from the description (FillFromCostDesc).
    explicit CostComponent(const CostDesc& desc);
    CostComponent(const CostComponent& other);
    CostComponent(CostComponent&& other);
    CostComponent& operator=(const CostComponent& other);
    ~CostComponent();

    // Becomes the component the description builds: what it held before goes, so applying the same
    // description twice never doubles a cost.
    void AssignDesc(const CostDesc& desc);

    ResourceAccount account;
    Vant::Vector<ResearchCost> item_costs;
    bool is_unique = false;
};

// The gameplay resource definition known under a name's hash, or null.
using GameplayResourceLookup = const GameplayResourceDef* (*)(Vant::StringHash name);
// The economy installs its lookup; without one every entry counts as an item.
void SetGameplayResourceLookup(GameplayResourceLookup lookup);

// Adds the description to what the component holds: the flag is copied, an entry naming a gameplay
// resource sets that resource's limit in the account, any other entry is appended to item_costs.
void FillFromCostDesc(CostComponent& component, const CostDesc& desc);

} // namespace Marrowlance

// Blueprints carry a CostDesc; entities hold the CostComponent built from it.
template <>
struct Vant::ComponentSerializerTraits<Marrowlance::CostComponent>
    : Vant::DescriptionBackedTraits<Marrowlance::CostComponent, Marrowlance::CostDesc> {};
