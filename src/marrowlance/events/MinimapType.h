#pragma once

#include <cstdint>

namespace Marrowlance {

// The two minimaps of a player: the HUD corner's and the full-screen big map.
enum class MinimapType : std::uint8_t {
    Small = 0,
    Big = 1,
};

} // namespace Marrowlance
