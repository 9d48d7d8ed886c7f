#pragma once

#include <cstdint>

namespace Vant {

// What the core count is decided from.
struct ProcessorTopology {
    char vendor[13] = {};       // CPUID vendor text, e.g. "AuthenticAMD"
    std::uint32_t family = 0;   // base family, plus the extended family when the base is 15
    std::uint32_t logical = 0;  // logical processors
    std::uint32_t physical = 0; // physical cores
    std::uint32_t osCount = 0;  // processors the operating system reports
};

// The processor core count that sizes the task scheduler, computed once; at least 1.
std::uint32_t GetCpuCoreCount();

// The count for AMD processors: logical processors on family 21 (0x15), physical cores on other AMD
// families; logical processors for other vendors. 0 when the topology cannot be read.
std::uint32_t CountProcessorCores();

// The rules above over a given topology: AMD by CountProcessorCores' rule, others the system's count;
// at least 1.
std::uint32_t SelectCpuCoreCount(const ProcessorTopology& topology);

// This machine's topology.
ProcessorTopology ReadProcessorTopology();

} // namespace Vant
