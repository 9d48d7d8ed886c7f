#pragma once

#include "marrowlance/entity/loot/ModifiableValue.h"
#include "vuz/vant/math/Random.h"

namespace Marrowlance {

// The world's loot state: modifiers of the drops and the generator that draws them. A copy draws the
// same numbers as its source.
struct LootSystemComponent {
    LootSystemComponent();
    LootSystemComponent(const LootSystemComponent& other);
    LootSystemComponent(LootSystemComponent&& other);
    LootSystemComponent& operator=(const LootSystemComponent& other);
    ~LootSystemComponent();

    ModifiableValue loot_mods_modifier;
    ModifiableValue loot_resources_modifier;
    bool enable_conditions = false;
    bool is_initialized = false;
    Vant::Random random;
};

} // namespace Marrowlance
