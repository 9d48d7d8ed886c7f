#pragma once

#include <cstdint>

namespace Vant {

// The engine's global logic time: microseconds of game time, published by the game's logic step and
// read from any thread (scripts read it as seconds).
std::uint64_t GetLogicTime();
void SetLogicTime(std::uint64_t microseconds);

} // namespace Vant
