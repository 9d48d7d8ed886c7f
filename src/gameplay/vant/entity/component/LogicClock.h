#pragma once

#include <cstdint>

namespace Vant {

// The logic time: microseconds of game logic, which the gameplay update advances after every logic
// step. Default-constructed logic timers are stamped with it. One clock per process, read and
// written atomically; it starts at 0.
std::int64_t GetLogicTime();
void SetLogicTime(std::int64_t microseconds);

} // namespace Vant
