#include "vuz/vant/base/AtomicPagedPersistentBlockAllocator.h"

#include <new>
#include <utility>

#include "vuz/vant/base/AddressBucketMap.h"

namespace Vant {

AtomicPagedPersistentBlockAllocator::AtomicPagedPersistentBlockAllocator(std::size_t blockSize,
                                                                         std::size_t blocksPerPage) {
    Configure(blockSize, blocksPerPage);
}

AtomicPagedPersistentBlockAllocator::~AtomicPagedPersistentBlockAllocator() {
    Page* page = m_head.load(std::memory_order_acquire);
    while (page) {
        Page* next = page->m_next;
        AllocatorPosix::FreeBlock(page->m_pool.GetBase());
        page->~Page();
        AllocatorPosix::FreeBlock(page);
        page = next;
    }
}

void AtomicPagedPersistentBlockAllocator::Configure(std::size_t blockSize, std::size_t blocksPerPage,
                                                    AddressBucketMap* map, unsigned bucket) {
    m_blockSize = blockSize;
    m_blocksPerPage = blocksPerPage;
    m_map = map;
    m_bucket = bucket;
}

std::size_t AtomicPagedPersistentBlockAllocator::TakeFromPages(void** out, std::size_t max) {
    std::size_t taken = 0;
    for (Page* page = m_head.load(std::memory_order_acquire); page && taken < max; page = page->m_next) {
        if (const std::size_t count = page->m_pool.AllocateChain(out + taken, max - taken)) {
            page->m_liveCount.fetch_add(static_cast<std::int64_t>(count), std::memory_order_relaxed);
            taken += count;
        }
    }
    return taken;
}

void* AtomicPagedPersistentBlockAllocator::Allocate() {
    void* block = nullptr;
    return AllocateBatch(&block, 1) ? block : nullptr;
}

std::size_t AtomicPagedPersistentBlockAllocator::AllocateBatch(void** out, std::size_t max) {
    if (const std::size_t taken = TakeFromPages(out, max))
        return taken;
    if (!AddPage())
        return 0;
    return TakeFromPages(out, max);
}

bool AtomicPagedPersistentBlockAllocator::AddPage() {
    if (m_blockSize == 0 || m_blocksPerPage == 0)
        return false;
    // The record is aligned to a cache line: its swapped words must not share one with the
    // fields every free reads.
    void* recordMemory = AllocatorPosix::AllocateAlignedBlock(sizeof(Page), alignof(Page));
    if (!recordMemory)
        return false;
    void* memory = AllocatorPosix::AllocateBlock(m_blockSize * m_blocksPerPage);
    if (!memory) {
        AllocatorPosix::FreeBlock(recordMemory);
        return false;
    }
    Page* page = new (recordMemory) Page();
    if (!page->m_pool.Init(memory, m_blockSize, m_blocksPerPage)) {
        page->~Page();
        AllocatorPosix::FreeBlock(recordMemory);
        AllocatorPosix::FreeBlock(memory);
        return false;
    }

    // A wider range than the pages in the list only costs a search; a narrower one would lose
    // blocks, so it is widened (and the page marked) before the page can hand any out.
    const auto begin = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t end = begin + m_blockSize * m_blocksPerPage;
    if (m_map && !m_map->Mark(begin, end, m_bucket)) {
        page->~Page();
        AllocatorPosix::FreeBlock(recordMemory);
        AllocatorPosix::FreeBlock(memory);
        return false;
    }
    WidenRange(begin, end);

    Page* head = m_head.load(std::memory_order_acquire);
    if (!head) {
        // Another thread may have installed a first page meanwhile: then use that one.
        if (m_head.compare_exchange_strong(head, page, std::memory_order_acq_rel, std::memory_order_acquire))
            return true;
        page->~Page();
        AllocatorPosix::FreeBlock(recordMemory);
        AllocatorPosix::FreeBlock(memory);
        return true;
    }
    do {
        page->m_next = head;
    } while (!m_head.compare_exchange_weak(head, page, std::memory_order_acq_rel, std::memory_order_acquire));
    return true;
}

void AtomicPagedPersistentBlockAllocator::WidenRange(std::uintptr_t begin, std::uintptr_t end) {
    std::uintptr_t lowest = m_lowest.load(std::memory_order_relaxed);
    while (begin < lowest && !m_lowest.compare_exchange_weak(lowest, begin, std::memory_order_relaxed))
        ;
    std::uintptr_t highest = m_highest.load(std::memory_order_relaxed);
    while (end > highest && !m_highest.compare_exchange_weak(highest, end, std::memory_order_relaxed))
        ;
}

AtomicPagedPersistentBlockAllocator::Page* AtomicPagedPersistentBlockAllocator::SearchPages(const void* pointer) const {
    for (Page* page = m_head.load(std::memory_order_acquire); page; page = page->m_next) {
        if (page->m_pool.Contains(pointer))
            return page;
    }
    return nullptr;
}

void AtomicPagedPersistentBlockAllocator::FreeToPage(Page* page, void* block) {
    page->m_pool.Free(block);
    page->m_liveCount.fetch_sub(1, std::memory_order_relaxed);
}

void AtomicPagedPersistentBlockAllocator::FreeBatch(void** blocks, std::size_t count) {
    // Pages are large, so a batch nearly always falls in one or two of them: gather the blocks of
    // the first page not yet served at the front and give them back together.
    while (count > 0) {
        Page* page = FindPage(blocks[0]);
        std::size_t same = 1;
        for (std::size_t i = 1; i < count; ++i) {
            if (page->m_pool.Contains(blocks[i]))
                std::swap(blocks[i], blocks[same++]);
        }
        page->m_pool.FreeChain(blocks, same);
        page->m_liveCount.fetch_sub(static_cast<std::int64_t>(same), std::memory_order_relaxed);
        blocks += same;
        count -= same;
    }
}

} // namespace Vant
