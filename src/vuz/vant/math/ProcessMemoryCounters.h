#pragma once

#include <cstdint>

namespace Vant {

// Byte counts of the current process.
struct ProcessMemoryCounters {
    std::uint64_t peakWorkingSet = 0;
    std::uint64_t workingSet = 0;
    std::uint64_t privateUsage = 0;
};

// Peak and current resident set and private data size; zeros when the system does not tell.
ProcessMemoryCounters GetProcessMemoryCounters();

} // namespace Vant
