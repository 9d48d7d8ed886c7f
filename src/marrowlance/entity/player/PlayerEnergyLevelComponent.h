#pragma once

#include <cstdint>

namespace Marrowlance {

// The player's energy level.
struct PlayerEnergyLevelComponent {
    std::uint32_t energy_level = 0;
};

} // namespace Marrowlance
