#include "vuz/vant/base/BucketizerAllocator.h"

#include <cstring>

namespace Vant {
namespace {

constexpr std::size_t kMiB = 1048576;

std::atomic<std::uint64_t> g_nextCacheSerial{1};

} // namespace

const BucketizerAllocator::PageTable& BucketizerAllocator::DefaultPageTable() {
    static const PageTable table = {20 * kMiB, 48 * kMiB, 32 * kMiB, 24 * kMiB,
                                    4 * kMiB,  8 * kMiB,  16 * kMiB, 8 * kMiB};
    return table;
}

BucketizerAllocator::BucketizerAllocator(const PageTable& pageBytes, ThreadCaching caching) {
    for (std::size_t i = 0; i < kBucketCount; ++i) {
        const std::size_t blockSize = (i + 1) * kStep;
        m_buckets[i].Configure(blockSize, pageBytes[i] / blockSize, &m_map, static_cast<unsigned>(i));
    }
    if (caching == ThreadCaching::kOn)
        m_cacheSerial = g_nextCacheSerial.fetch_add(1, std::memory_order_relaxed);
}

BucketizerAllocator::~BucketizerAllocator() { ThreadBlockCache::Release(*this); }

bool BucketizerAllocator::Free(void* pointer) {
    int index = m_map.Find(pointer);
    if (index == AddressBucketMap::kAskPages)
        index = AskPages(pointer);
    if (index < 0)
        return false;
    ThreadBlockCache* cache = ThreadBlockCache::GetCurrent();
    if (cache && cache->GetSerial() == m_cacheSerial) {
        const std::uint32_t count = cache->GetCount(index);
        if (count < ThreadBlockCache::kCapacity) {
            cache->GetBlocks(index)[count] = pointer;
            cache->SetCount(index, count + 1);
            return true;
        }
    }
    FreeSlow(index, pointer);
    return true;
}

void* BucketizerAllocator::AllocateSlow(int index) {
    ThreadBlockCache* cache = m_cacheSerial ? ThreadBlockCache::Acquire(*this) : nullptr;
    if (!cache) {
        void* block = m_buckets[index].Allocate();
        if (block)
            m_liveCounts[index].m_count.fetch_add(1, std::memory_order_relaxed);
        return block;
    }
    void** blocks = cache->GetBlocks(index);
    if (const std::uint32_t count = cache->GetCount(index)) {
        cache->SetCount(index, count - 1);
        return blocks[count - 1];
    }
    void* batch[ThreadBlockCache::kBatch];
    const std::size_t taken = m_buckets[index].AllocateBatch(batch, ThreadBlockCache::kBatch);
    if (taken == 0)
        return nullptr;
    m_liveCounts[index].m_count.fetch_add(static_cast<std::int32_t>(taken), std::memory_order_relaxed);
    // The first block taken goes out now and the second is on top of the magazine, so that a new
    // page is still handed out in address order.
    for (std::size_t i = 1; i < taken; ++i)
        blocks[taken - 1 - i] = batch[i];
    cache->SetCount(index, static_cast<std::uint32_t>(taken - 1));
    return batch[0];
}

int BucketizerAllocator::AskPages(const void* pointer) const {
    // Pages of different buckets never overlap, so the first page found is the only one.
    for (std::size_t i = 0; i < kBucketCount; ++i) {
        if (m_buckets[i].FindPage(pointer))
            return static_cast<int>(i);
    }
    return -1;
}

void BucketizerAllocator::FreeSlow(int index, void* pointer) {
    ThreadBlockCache* cache = m_cacheSerial ? ThreadBlockCache::Acquire(*this) : nullptr;
    if (!cache) {
        m_liveCounts[index].m_count.fetch_sub(1, std::memory_order_relaxed);
        m_buckets[index].FreeToPage(m_buckets[index].FindPage(pointer), pointer);
        return;
    }
    void** blocks = cache->GetBlocks(index);
    std::uint32_t count = cache->GetCount(index);
    if (count == ThreadBlockCache::kCapacity) {
        // The oldest half goes back; the most recently freed blocks, likely still in the cache
        // lines of this core, stay.
        GiveBack(index, blocks, ThreadBlockCache::kBatch);
        count -= ThreadBlockCache::kBatch;
        std::memmove(blocks, blocks + ThreadBlockCache::kBatch, count * sizeof(void*));
    }
    blocks[count] = pointer;
    cache->SetCount(index, count + 1);
}

void BucketizerAllocator::GiveBack(std::size_t index, void** blocks, std::size_t count) {
    m_buckets[index].FreeBatch(blocks, count);
    m_liveCounts[index].m_count.fetch_sub(static_cast<std::int32_t>(count), std::memory_order_relaxed);
}

std::int32_t BucketizerAllocator::GetLiveCount(std::size_t index) const {
    const std::int64_t out = m_liveCounts[index].m_count.load(std::memory_order_relaxed);
    return static_cast<std::int32_t>(out - ThreadBlockCache::CountHeld(*this, index));
}

} // namespace Vant
