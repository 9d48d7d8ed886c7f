#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/AllocatorPosix.h"
#include "vuz/vant/base/PoolAllocator.h"

namespace Vant {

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

    // Only before first use.
    void Configure(std::size_t blockSize, std::size_t blocksPerPage);

    // A block from the first page with room; adds a page when all are full. Null when the system
    // heap cannot supply a page.
    void* Allocate();
    // The page whose blocks cover the pointer, or null.
    Page* FindPage(const void* pointer) const {
        const auto address = reinterpret_cast<std::uintptr_t>(pointer);
        if (address < m_lowest.load(std::memory_order_relaxed) || address >= m_highest.load(std::memory_order_relaxed))
            return nullptr;
        return SearchPages(pointer);
    }
    void FreeToPage(Page* page, void* block);

    Page* GetFirstPage() const { return m_head.load(std::memory_order_acquire); }
    std::size_t GetBlockSize() const { return m_blockSize; }
    std::size_t GetBlocksPerPage() const { return m_blocksPerPage; }

private:
    void* TakeFromPages();
    bool AddPage();
    Page* SearchPages(const void* pointer) const;
    void WidenRange(std::uintptr_t begin, std::uintptr_t end);

    std::size_t m_blockSize = 0;
    std::size_t m_blocksPerPage = 0;
    std::atomic<Page*> m_head{nullptr};
    // Bounds of all pages together: most pointers that no page holds are turned away without
    // walking the list. Widened before a page is published.
    std::atomic<std::uintptr_t> m_lowest{~std::uintptr_t(0)};
    std::atomic<std::uintptr_t> m_highest{0};
};

} // namespace Vant
