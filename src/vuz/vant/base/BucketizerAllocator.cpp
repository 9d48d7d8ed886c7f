#include "vuz/vant/base/BucketizerAllocator.h"

namespace Vant {
namespace {

constexpr std::size_t kMiB = 1048576;

} // namespace

const BucketizerAllocator::PageTable& BucketizerAllocator::DefaultPageTable() {
    static const PageTable table = {20 * kMiB, 48 * kMiB, 32 * kMiB, 24 * kMiB,
                                    4 * kMiB,  8 * kMiB,  16 * kMiB, 8 * kMiB};
    return table;
}

BucketizerAllocator::BucketizerAllocator(const PageTable& pageBytes) {
    for (std::size_t i = 0; i < kBucketCount; ++i) {
        const std::size_t blockSize = (i + 1) * kStep;
        m_buckets[i].Configure(blockSize, pageBytes[i] / blockSize);
    }
}

void* BucketizerAllocator::Allocate(std::size_t size) {
    const int index = BucketIndex(size);
    if (index < 0)
        return nullptr;
    m_liveCounts[index].m_count.fetch_add(1, std::memory_order_relaxed);
    void* block = m_buckets[index].Allocate();
    if (!block)
        m_liveCounts[index].m_count.fetch_sub(1, std::memory_order_relaxed);
    return block;
}

bool BucketizerAllocator::Free(void* pointer) {
    if (!pointer)
        return false;
    // Pages of different buckets never overlap, so the first page found is the only one.
    for (std::size_t i = 0; i < kBucketCount; ++i) {
        if (AtomicPagedPersistentBlockAllocator::Page* page = m_buckets[i].FindPage(pointer)) {
            m_liveCounts[i].m_count.fetch_sub(1, std::memory_order_relaxed);
            m_buckets[i].FreeToPage(page, pointer);
            return true;
        }
    }
    return false;
}

bool BucketizerAllocator::Owns(const void* pointer) const {
    for (const AtomicPagedPersistentBlockAllocator& bucket : m_buckets) {
        if (bucket.FindPage(pointer))
            return true;
    }
    return false;
}

} // namespace Vant
