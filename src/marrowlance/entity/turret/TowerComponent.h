#pragma once

#include <cstdint>

namespace Marrowlance {

// The ammunition kind of a defence tower.
struct TowerComponent {
    std::uint8_t ammo_type = 0;
};

} // namespace Marrowlance
