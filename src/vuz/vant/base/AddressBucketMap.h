#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Vant {

// Which bucket's page holds an address, found in two loads instead of by trying every bucket's
// pages. The address space is cut into 2 MiB granules. Pages are at least about 4 MiB in the
// default table, so a granule meets at most two pages: one that reaches into it from below (or
// covers it whole) and one that starts inside it; each granule records both with the offset
// where each ends or starts, so the answer is exact without touching the pages. A granule that
// more pages meet (small pages) says so, and the caller then asks the pages themselves. Granules
// are only ever marked while the map lives.
class AddressBucketMap {
public:
    static constexpr int kNone = -1;
    static constexpr int kAskPages = -2;

    AddressBucketMap() = default;
    AddressBucketMap(const AddressBucketMap&) = delete;
    AddressBucketMap& operator=(const AddressBucketMap&) = delete;
    ~AddressBucketMap();

    // Records the page [begin, end) of `bucket` (0 to 7). Lock-free; false when the system heap
    // cannot supply a table, and then nothing of the page may be handed out.
    bool Mark(std::uintptr_t begin, std::uintptr_t end, unsigned bucket);

    // The bucket whose page holds `pointer`, kNone when no page does, or kAskPages.
    int Find(const void* pointer) const {
        const auto address = reinterpret_cast<std::uintptr_t>(pointer);
        if (address >> kAddressBits)
            return m_highPages.load(std::memory_order_relaxed) ? kAskPages : kNone;
        const Leaf* leaf = m_leaves[address >> kLeafShift].load(std::memory_order_acquire);
        if (!leaf)
            return kNone;
        const std::uint64_t entry =
            leaf->m_entries[(address >> kGranuleShift) & (kLeafGranules - 1)].load(std::memory_order_relaxed);
        const std::uint64_t offset = address & (kGranuleBytes - 1);
        const auto upper = static_cast<std::uint32_t>(entry >> 32);
        if ((upper & kValid) && offset >= (upper >> kOffsetShift))
            return static_cast<int>(upper & kBucketMask);
        const auto lower = static_cast<std::uint32_t>(entry);
        if ((lower & kValid) && offset < (lower >> kOffsetShift))
            return static_cast<int>(lower & kBucketMask);
        return (lower & kCrowded) ? kAskPages : kNone;
    }

private:
    static constexpr unsigned kAddressBits = 47; // user space on x86-64 and AArch64 (48-bit)
    static constexpr unsigned kGranuleShift = 21;
    static constexpr std::uint64_t kGranuleBytes = std::uint64_t(1) << kGranuleShift;
    static constexpr unsigned kLeafShift = 35;
    static constexpr std::size_t kLeafGranules = std::size_t(1) << (kLeafShift - kGranuleShift);
    static constexpr std::size_t kLeafCount = std::size_t(1) << (kAddressBits - kLeafShift);

    // Each half of an entry: bucket in bits 0-2, valid in bit 3, the crowded mark in bit 4 (lower
    // half only), and from bit 5 the offset in the granule where the lower page ends or the upper
    // page starts.
    static constexpr std::uint32_t kBucketMask = 0x7;
    static constexpr std::uint32_t kValid = 0x8;
    static constexpr std::uint32_t kCrowded = 0x10;
    static constexpr unsigned kOffsetShift = 5;

    struct Leaf {
        std::atomic<std::uint64_t> m_entries[kLeafGranules] = {};
    };

    bool MarkGranule(std::uintptr_t granule, std::uintptr_t begin, std::uintptr_t end, unsigned bucket);

    std::atomic<Leaf*> m_leaves[kLeafCount] = {};
    // Set when a page lies above the mapped range (only with a larger address space): pointers
    // there are looked up in the pages.
    std::atomic<bool> m_highPages{false};
};

} // namespace Vant
