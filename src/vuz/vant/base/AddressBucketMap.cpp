#include "vuz/vant/base/AddressBucketMap.h"

#include <new>

#include "vuz/vant/base/AllocatorPosix.h"

namespace Vant {

AddressBucketMap::~AddressBucketMap() {
    for (std::atomic<Leaf*>& slot : m_leaves) {
        if (Leaf* leaf = slot.load(std::memory_order_acquire)) {
            leaf->~Leaf();
            AllocatorPosix::FreeBlock(leaf);
        }
    }
}

bool AddressBucketMap::Mark(std::uintptr_t begin, std::uintptr_t end, unsigned bucket) {
    if (begin >= end)
        return true;
    if ((end - 1) >> kAddressBits) {
        m_highPages.store(true, std::memory_order_relaxed);
        if (begin >> kAddressBits)
            return true;
        end = std::uintptr_t(1) << kAddressBits;
    }
    for (std::uintptr_t granule = begin >> kGranuleShift; granule <= (end - 1) >> kGranuleShift; ++granule) {
        if (!MarkGranule(granule, begin, end, bucket))
            return false;
    }
    return true;
}

bool AddressBucketMap::MarkGranule(std::uintptr_t granule, std::uintptr_t begin, std::uintptr_t end, unsigned bucket) {
    std::atomic<Leaf*>& slot = m_leaves[granule >> (kLeafShift - kGranuleShift)];
    Leaf* leaf = slot.load(std::memory_order_acquire);
    if (!leaf) {
        // From the system heap: the map serves the allocator that would otherwise be asked.
        void* memory = AllocatorPosix::AllocateAlignedBlock(sizeof(Leaf), alignof(Leaf));
        if (!memory)
            return false;
        Leaf* created = new (memory) Leaf();
        if (slot.compare_exchange_strong(leaf, created, std::memory_order_acq_rel, std::memory_order_acquire)) {
            leaf = created;
        } else {
            created->~Leaf();
            AllocatorPosix::FreeBlock(created);
        }
    }
    const std::uintptr_t granuleBegin = granule << kGranuleShift;
    const std::uintptr_t granuleEnd = granuleBegin + kGranuleBytes;
    std::atomic<std::uint64_t>& entry = leaf->m_entries[granule & (kLeafGranules - 1)];
    std::uint64_t current = entry.load(std::memory_order_relaxed);
    for (;;) {
        std::uint64_t replacement = current;
        auto lower = static_cast<std::uint32_t>(current);
        auto upper = static_cast<std::uint32_t>(current >> 32);
        if (begin <= granuleBegin && !(lower & kValid)) {
            const std::uintptr_t until = end < granuleEnd ? end - granuleBegin : kGranuleBytes;
            lower |= kValid | bucket | static_cast<std::uint32_t>(until << kOffsetShift);
        } else if (begin > granuleBegin && end >= granuleEnd && !(upper & kValid)) {
            upper = kValid | bucket | static_cast<std::uint32_t>((begin - granuleBegin) << kOffsetShift);
        } else {
            // A page inside the granule, or a third page: only the pages can tell.
            lower |= kCrowded;
        }
        replacement = (std::uint64_t(upper) << 32) | lower;
        if (entry.compare_exchange_weak(current, replacement, std::memory_order_relaxed))
            return true;
    }
}

} // namespace Vant
