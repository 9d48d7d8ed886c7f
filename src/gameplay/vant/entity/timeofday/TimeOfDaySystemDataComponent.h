#pragma once

#include <cstdint>

namespace Vant {

// The world's clock: game time in milliseconds since day 0, hour 0, set once from the presets'
// initial hour.
struct TimeOfDaySystemDataComponent {
    bool initialized = false;
    std::int64_t time = 0;
};

} // namespace Vant
