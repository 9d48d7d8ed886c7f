#include "vuz/vant/base/AllocatorStats.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "vuz/vant/base/ProfilingAllocator.h"

namespace Vant {
namespace {

// No allocator registers itself, so the registry stays empty; it lives until exit.
struct StatsRegistry {
    std::mutex m_mutex;
    std::vector<ProfilingAllocator*> m_allocators;
};

StatsRegistry& Registry() {
    static StatsRegistry registry;
    return registry;
}

} // namespace

void CollectAllocatorStats(AllocatorStatsList& list) {
    StatsRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.m_mutex);
    for (ProfilingAllocator* allocator : registry.m_allocators) {
        AllocatorStats stats;
        stats.m_name = allocator->GetName();
        allocator->CollectStats(stats);
        list.push_back(stats);
    }
}

void CollectAllocatorStatsByName(std::string_view name, AllocatorStats& stats) {
    StatsRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.m_mutex);
    for (ProfilingAllocator* allocator : registry.m_allocators) {
        const char* own = allocator->GetName();
        if (!own || std::string_view(own) != name)
            continue;
        stats.m_name = own;
        allocator->CollectStats(stats);
    }
}

} // namespace Vant
