#pragma once

#include <cstdint>

namespace Vant {

// A world's logic step: the step's length in seconds and the logic time in microseconds after it.
struct LogicTimeDelta {
    float logic_dt = 0.0f;
    std::int64_t logic_time = 0;
};

} // namespace Vant
