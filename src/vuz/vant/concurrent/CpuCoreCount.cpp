#include "vuz/vant/concurrent/CpuCoreCount.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace Vant {

namespace {

bool IsAmd(const ProcessorTopology& topology) { return std::strcmp(topology.vendor, "AuthenticAMD") == 0; }

std::uint32_t AmdRule(const ProcessorTopology& topology) {
    if (IsAmd(topology))
        return topology.family == 0x15 ? topology.logical : topology.physical;
    return topology.logical;
}

bool ReadNumber(const char* path, long& value) {
    std::FILE* file = std::fopen(path, "r");
    if (!file)
        return false;
    const bool ok = std::fscanf(file, "%ld", &value) == 1;
    std::fclose(file);
    return ok;
}

// Logical processors and distinct (package, core) pairs from the sysfs topology of online processors.
void ReadCoreCounts(std::uint32_t& logical, std::uint32_t& physical) {
    logical = 0;
    physical = 0;
    const long configured = sysconf(_SC_NPROCESSORS_CONF);
    std::set<std::pair<long, long>> cores;
    for (long cpu = 0; cpu < configured; ++cpu) {
        char path[128];
        long online = 1;
        std::snprintf(path, sizeof path, "/sys/devices/system/cpu/cpu%ld/online", cpu);
        ReadNumber(path, online); // cpu0 often has no such file: it is always online
        if (!online)
            continue;
        long package = 0, core = 0;
        std::snprintf(path, sizeof path, "/sys/devices/system/cpu/cpu%ld/topology/physical_package_id", cpu);
        if (!ReadNumber(path, package))
            continue;
        std::snprintf(path, sizeof path, "/sys/devices/system/cpu/cpu%ld/topology/core_id", cpu);
        if (!ReadNumber(path, core))
            continue;
        ++logical;
        cores.emplace(package, core);
    }
    physical = static_cast<std::uint32_t>(cores.size());
}

} // namespace

ProcessorTopology ReadProcessorTopology() {
    ProcessorTopology topology;
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(0, &eax, &ebx, &ecx, &edx)) {
        std::memcpy(topology.vendor + 0, &ebx, 4);
        std::memcpy(topology.vendor + 4, &edx, 4);
        std::memcpy(topology.vendor + 8, &ecx, 4);
    }
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        topology.family = (eax >> 8) & 0xF;
        if (topology.family == 15)
            topology.family += (eax >> 20) & 0xFF;
    }
#endif
    ReadCoreCounts(topology.logical, topology.physical);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    topology.osCount = online > 0 ? static_cast<std::uint32_t>(online) : 0;
    return topology;
}

std::uint32_t SelectCpuCoreCount(const ProcessorTopology& topology) {
    const std::uint32_t count = IsAmd(topology) ? AmdRule(topology) : topology.osCount;
    return count > 0 ? count : 1;
}

std::uint32_t CountProcessorCores() { return AmdRule(ReadProcessorTopology()); }

std::uint32_t GetCpuCoreCount() {
    static const std::uint32_t count = SelectCpuCoreCount(ReadProcessorTopology());
    return count;
}

} // namespace Vant
