#pragma once

#include <cstdint>
#include <list>
#include <string_view>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

struct AllocatorStats {
    struct Bucket {
        std::uint32_t m_bucketSize = 0;
        std::int32_t m_allocCount = 0;
    };

    Bucket m_buckets[256] = {};
    std::int64_t m_bytesUsed = 0;      // handed out
    std::int64_t m_bytesAllocated = 0; // taken from the system
    std::int32_t m_allocCount = 0;     // live allocations
    std::int32_t m_systemAllocCount = 0;
    const char* m_name = nullptr;
};

using AllocatorStatsList = std::list<AllocatorStats, StlAllocatorProxy<AllocatorStats>>;

// Appends one record per registered allocator, in registration order.
void CollectAllocatorStats(AllocatorStatsList& list);
// Lets every registered allocator of exactly that name fill `stats`, which is not cleared first.
void CollectAllocatorStatsByName(std::string_view name, AllocatorStats& stats);

} // namespace Vant
