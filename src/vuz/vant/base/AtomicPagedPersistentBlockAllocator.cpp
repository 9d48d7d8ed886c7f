#include "vuz/vant/base/AtomicPagedPersistentBlockAllocator.h"

#include <new>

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

void AtomicPagedPersistentBlockAllocator::Configure(std::size_t blockSize, std::size_t blocksPerPage) {
    m_blockSize = blockSize;
    m_blocksPerPage = blocksPerPage;
}

void* AtomicPagedPersistentBlockAllocator::TakeFromPages() {
    for (Page* page = m_head.load(std::memory_order_acquire); page; page = page->m_next) {
        if (void* block = page->m_pool.Allocate()) {
            page->m_liveCount.fetch_add(1, std::memory_order_relaxed);
            return block;
        }
    }
    return nullptr;
}

void* AtomicPagedPersistentBlockAllocator::Allocate() {
    if (void* block = TakeFromPages())
        return block;
    if (!AddPage())
        return nullptr;
    return TakeFromPages();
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
    // blocks, so it is widened before the page can hand any out.
    const auto begin = reinterpret_cast<std::uintptr_t>(memory);
    WidenRange(begin, begin + m_blockSize * m_blocksPerPage);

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

} // namespace Vant
