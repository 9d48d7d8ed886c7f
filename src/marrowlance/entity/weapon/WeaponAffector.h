#pragma once

#include <cstdint>

namespace Marrowlance {

// How a weapon's mesh glows while it fires.
struct WeaponAffector {
    float emissive_time = 0.0f;
    float emissive_factor = 0.0f;
    float emissive_base_factor = 1.0f;
    std::uint32_t submesh_idx = 0;
};

} // namespace Marrowlance
