#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/AddressBucketMap.h"
#include "vuz/vant/base/AtomicPagedPersistentBlockAllocator.h"
#include "vuz/vant/base/ThreadBlockCache.h"

namespace Vant {

// Routes requests of 1 to 256 bytes to eight size classes of 32-byte steps (bucket i serves
// 32i + 1 to 32i + 32 bytes), each a list of large pooled pages. Everything else is refused (null)
// for the allocator composed around it to serve.
//
// With thread caching on, each thread keeps a few free blocks of every class (see
// ThreadBlockCache) in front of the pools; the pools stay lock-free and shared, a block may be
// freed on any thread, and a thread's blocks go back to the pools when it ends. With it off,
// every request and free goes to the pools.
class BucketizerAllocator {
public:
    static constexpr std::size_t kBucketCount = 8;
    static constexpr std::size_t kStep = 32;
    static constexpr std::size_t kMaxSize = kBucketCount * kStep;

    // Page bytes per bucket; blocks per page are page bytes / block size, rounded down.
    using PageTable = std::array<std::size_t, kBucketCount>;
    static const PageTable& DefaultPageTable();

    enum class ThreadCaching { kOff, kOn };

    explicit BucketizerAllocator(const PageTable& pageBytes = DefaultPageTable(),
                                 ThreadCaching caching = ThreadCaching::kOn);
    BucketizerAllocator(const BucketizerAllocator&) = delete;
    BucketizerAllocator& operator=(const BucketizerAllocator&) = delete;
    ~BucketizerAllocator();

    // -1 when no bucket serves the size (0 or above 256 bytes).
    static int BucketIndex(std::size_t size) {
        return size == 0 || size > kMaxSize ? -1 : static_cast<int>((size - 1) / kStep);
    }

    void* Allocate(std::size_t size) {
        if (void* block = AllocateCached(size))
            return block;
        const int index = BucketIndex(size);
        return index < 0 ? nullptr : AllocateSlow(index);
    }
    // Gives a pooled block back; false when no page holds the pointer.
    bool Free(void* pointer);

    // The common cases, inline for the allocator composed around this one: the block on top of
    // the calling thread's magazine for the size (null when there is none: then Allocate), and a
    // pooled block put into it.
    void* AllocateCached(std::size_t size) {
        const int index = BucketIndex(size);
        ThreadBlockCache* cache = ThreadBlockCache::GetCurrent();
        if (index < 0 || !cache || cache->GetSerial() != m_cacheSerial)
            return nullptr;
        const std::uint32_t count = cache->GetCount(index);
        if (count == 0)
            return nullptr;
        cache->SetCount(index, count - 1);
        return cache->GetBlocks(index)[count - 1];
    }

    enum class CachedFree {
        kDone,
        kNotPooled, // no page holds the pointer
        kMissed,    // Free takes it
    };
    CachedFree FreeCached(void* pointer) {
        const int index = m_map.Find(pointer);
        if (index == AddressBucketMap::kNone)
            return CachedFree::kNotPooled;
        ThreadBlockCache* cache = ThreadBlockCache::GetCurrent();
        if (index < 0 || !cache || cache->GetSerial() != m_cacheSerial)
            return CachedFree::kMissed;
        const std::uint32_t count = cache->GetCount(index);
        if (count == ThreadBlockCache::kCapacity)
            return CachedFree::kMissed;
        cache->GetBlocks(index)[count] = pointer;
        cache->SetCount(index, count + 1);
        return CachedFree::kDone;
    }

    bool Owns(const void* pointer) const {
        const int index = m_map.Find(pointer);
        return index >= 0 || (index == AddressBucketMap::kAskPages && AskPages(pointer) >= 0);
    }

    const AtomicPagedPersistentBlockAllocator& GetBucket(std::size_t index) const { return m_buckets[index]; }
    // Live allocations of a bucket: blocks handed out and not freed yet. Blocks waiting in thread
    // caches are free, though their pages count them as taken.
    std::int32_t GetLiveCount(std::size_t index) const;

private:
    friend class ThreadBlockCache;

    // The bucket whose page holds the pointer, or -1: by the pages alone.
    int AskPages(const void* pointer) const;
    void* AllocateSlow(int index);
    void FreeSlow(int index, void* pointer);
    // Returns cached blocks of a bucket to its pools.
    void GiveBack(std::size_t index, void** blocks, std::size_t count);

    std::array<AtomicPagedPersistentBlockAllocator, kBucketCount> m_buckets;
    AddressBucketMap m_map;
    // Serial that this bucketizer's thread caches carry; 0 with thread caching off.
    std::uint64_t m_cacheSerial = 0;
    // Every thread cache record made for this bucketizer, newest first; only grows until the
    // bucketizer is destroyed.
    std::atomic<ThreadBlockCache*> m_caches{nullptr};
    // Blocks out of each bucket's pools: handed out, or held by a thread cache. Written when a
    // cache is refilled or drained, or on every request and free without caching: one line per
    // bucket, away from the lines that every free reads.
    struct alignas(64) LiveCount {
        std::atomic<std::int32_t> m_count{0};
    };
    std::array<LiveCount, kBucketCount> m_liveCounts{};
};

} // namespace Vant
