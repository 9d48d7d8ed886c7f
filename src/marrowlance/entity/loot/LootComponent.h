#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"

namespace Marrowlance {

// What an entity drops and how hard it throws it.
struct LootComponent {
    // The loot table.
    Vant::IdString bp;
    // A weapon rarity (0 to 3) whose loot container replaces the table; 4 for none.
    std::uint8_t loot_container_override = 4;
    float explosion_min_power = 3000.0f;
    float explosion_max_power = 7000.0f;
};

} // namespace Marrowlance
