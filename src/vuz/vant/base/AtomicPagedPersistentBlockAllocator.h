#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/AllocatorPosix.h"
#include "vuz/vant/base/PoolAllocator.h"

namespace Vant {

class AddressBucketMap;

// One size class of the global allocator: a list of large pages, newest first, each carved into
// equal blocks by a lock-free pool. Pages only ever join the list (at its head, by
// compare-and-swap) and stay until the allocator is destroyed, so a page found once stays valid.
class AtomicPagedPersistentBlockAllocator {
public:
    using PagePool = PoolAllocator<AllocatorPosix, 1, 16, 200001>;

    struct Page {
        Page* m_next = nullptr;
        PagePool m_pool;
        alignas(64) std::atomic<std::int64_t> m_liveCount{0};
    };

    AtomicPagedPersistentBlockAllocator() = default;
    AtomicPagedPersistentBlockAllocator(std::size_t blockSize, std::size_t blocksPerPage);
    AtomicPagedPersistentBlockAllocator(const AtomicPagedPersistentBlockAllocator&) = delete;
    AtomicPagedPersistentBlockAllocator& operator=(const AtomicPagedPersistentBlockAllocator&) = delete;
    ~AtomicPagedPersistentBlockAllocator();

    // Only before first use. With a map, every page is marked in it under `bucket` before any of
    // its blocks is handed out.
    void Configure(std::size_t blockSize, std::size_t blocksPerPage, AddressBucketMap* map = nullptr,
                   unsigned bucket = 0);

    // A block from the first page with room; adds a page when all are full. Null when the system
    // heap cannot supply a page.
    void* Allocate();
    // Up to `max` blocks the same way, taken from the pages in list order, each page's share with
    // one swap. Adds a page only when every page is full. Returns how many (0 as Allocate's null).
    std::size_t AllocateBatch(void** out, std::size_t max);
    // The page whose blocks cover the pointer, or null.
    Page* FindPage(const void* pointer) const {
        const auto address = reinterpret_cast<std::uintptr_t>(pointer);
        if (address < m_lowest.load(std::memory_order_relaxed) || address >= m_highest.load(std::memory_order_relaxed))
            return nullptr;
        // Pages are large, so most buckets have one: try the newest before walking.
        Page* first = m_head.load(std::memory_order_acquire);
        if (first && first->m_pool.Contains(pointer))
            return first;
        return SearchPages(pointer);
    }
    void FreeToPage(Page* page, void* block);
    // Gives back blocks of this bucket, each page's share with one swap. Reorders `blocks`.
    void FreeBatch(void** blocks, std::size_t count);

    Page* GetFirstPage() const { return m_head.load(std::memory_order_acquire); }
    std::size_t GetBlockSize() const { return m_blockSize; }
    std::size_t GetBlocksPerPage() const { return m_blocksPerPage; }

private:
    std::size_t TakeFromPages(void** out, std::size_t max);
    bool AddPage();
    Page* SearchPages(const void* pointer) const;
    void WidenRange(std::uintptr_t begin, std::uintptr_t end);

    std::size_t m_blockSize = 0;
    std::size_t m_blocksPerPage = 0;
    AddressBucketMap* m_map = nullptr;
    unsigned m_bucket = 0;
    std::atomic<Page*> m_head{nullptr};
    // Bounds of all pages together: most pointers that no page holds are turned away without
    // walking the list. Widened before a page is published.
    std::atomic<std::uintptr_t> m_lowest{~std::uintptr_t(0)};
    std::atomic<std::uintptr_t> m_highest{0};
};

} // namespace Vant
