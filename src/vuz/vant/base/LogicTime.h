#pragma once

#include <cstdint>

namespace Vant {

// The engine's global logic time: microseconds of game time, published by the game's logic step and
// read from any thread without a lock (scripts read it as seconds; deadlines of the benchmark are
// set in it).
std::uint64_t GetLogicTime();
void SetLogicTime(std::uint64_t microseconds);
// One logic step of `microseconds` more; returns the new time.
std::uint64_t AdvanceLogicTime(std::uint64_t microseconds);

} // namespace Vant
