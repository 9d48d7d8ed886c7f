#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/AtomicPagedPersistentBlockAllocator.h"

namespace Vant {

// Routes requests of 1 to 256 bytes to eight size classes of 32-byte steps (bucket i serves
// 32i + 1 to 32i + 32 bytes), each a list of large pooled pages. Everything else is refused (null)
// for the allocator composed around it to serve.
class BucketizerAllocator {
public:
    static constexpr std::size_t kBucketCount = 8;
    static constexpr std::size_t kStep = 32;
    static constexpr std::size_t kMaxSize = kBucketCount * kStep;

    // Page bytes per bucket; blocks per page are page bytes / block size, rounded down.
    using PageTable = std::array<std::size_t, kBucketCount>;
    static const PageTable& DefaultPageTable();

    explicit BucketizerAllocator(const PageTable& pageBytes = DefaultPageTable());
    BucketizerAllocator(const BucketizerAllocator&) = delete;
    BucketizerAllocator& operator=(const BucketizerAllocator&) = delete;

    // -1 when no bucket serves the size (0 or above 256 bytes).
    static int BucketIndex(std::size_t size) {
        return size == 0 || size > kMaxSize ? -1 : static_cast<int>((size - 1) / kStep);
    }

    void* Allocate(std::size_t size);
    // Gives a pooled block back; false when no page holds the pointer.
    bool Free(void* pointer);
    bool Owns(const void* pointer) const;

    const AtomicPagedPersistentBlockAllocator& GetBucket(std::size_t index) const { return m_buckets[index]; }
    std::int32_t GetLiveCount(std::size_t index) const {
        return m_liveCounts[index].m_count.load(std::memory_order_relaxed);
    }

private:
    std::array<AtomicPagedPersistentBlockAllocator, kBucketCount> m_buckets;
    // Written on every request: one line per bucket, away from the lines that every free reads.
    struct alignas(64) LiveCount {
        std::atomic<std::int32_t> m_count{0};
    };
    std::array<LiveCount, kBucketCount> m_liveCounts{};
};

} // namespace Vant
