#pragma once

#include <cstdint>

namespace Marrowlance {

// The shock wave of an explosion.
struct ShockWavePattern {
    std::uint32_t power = 0;
    float radius = 0.0f;
    float speed = 0.0f;
};

} // namespace Marrowlance
