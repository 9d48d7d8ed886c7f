#pragma once

#include <cstdint>

namespace Vant {

// Starts a shock wave from the entity when it is added.
struct ShockWaveComponent {
    std::uint32_t power = 0;
    // 0 or less: the wave is instant; otherwise the speed of its front, units per second.
    float speed = 0.0f;
    float radius = 0.0f;
    // A travelling wave that an earlier one in its cell never suppresses.
    bool unlimited = false;
};

} // namespace Vant
