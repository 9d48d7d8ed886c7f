#include "vuz/vant/math/ProcessMemoryCounters.h"

#include <cstdio>

namespace Vant {

ProcessMemoryCounters GetProcessMemoryCounters() {
    ProcessMemoryCounters counters;
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file)
        return counters;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        unsigned long long kib = 0;
        if (std::sscanf(line, "VmHWM: %llu kB", &kib) == 1)
            counters.peakWorkingSet = kib * 1024;
        else if (std::sscanf(line, "VmRSS: %llu kB", &kib) == 1)
            counters.workingSet = kib * 1024;
        else if (std::sscanf(line, "VmData: %llu kB", &kib) == 1)
            counters.privateUsage = kib * 1024;
    }
    std::fclose(file);
    return counters;
}

} // namespace Vant
