#pragma once

#include <cstdint>

namespace Vant {

// A deadline on the logic clock (vuz/vant/script/LogicTime.h), both stamps in microseconds of
// logic time. A default timer starts now and has already run out.
struct LogicTimer {
    LogicTimer();
    // Runs out `duration` microseconds of logic time from now.
    explicit LogicTimer(std::int64_t duration);

    std::int64_t start;
    std::int64_t limit;
};

} // namespace Vant
