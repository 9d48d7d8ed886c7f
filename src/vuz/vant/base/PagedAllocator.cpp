#include "vuz/vant/base/PagedAllocator.h"

#include <cstdint>
#include <new>

namespace Vant {

struct PagedAllocator::Page {
    Page* next;
    unsigned char* cursor;
    unsigned char* end;
    std::size_t liveCount;

    unsigned char* Begin() { return reinterpret_cast<unsigned char*>(this) + kHeaderSize; }
    static constexpr std::size_t kHeaderSize = (sizeof(Page*) + 2 * sizeof(void*) + sizeof(std::size_t) + 15) & ~15;
};

namespace {

constexpr std::size_t kAlignment = 16;

std::size_t AlignUp(std::size_t value) { return (value + kAlignment - 1) & ~(kAlignment - 1); }

} // namespace

PagedAllocator::PagedAllocator(std::size_t pageSize, Allocator* pageCore)
    : m_pageSize(pageSize > Page::kHeaderSize ? pageSize : Page::kHeaderSize + kAlignment),
      m_pageCore(pageCore ? pageCore : GetAllocatorCore()) {}

PagedAllocator::~PagedAllocator() { Reset(); }

void* PagedAllocator::Allocate(std::size_t size) {
    if (size == 0)
        return nullptr;
    const std::size_t needed = AlignUp(size);
    if (needed < size)
        return nullptr; // size so large that rounding wrapped
    Page** link = &m_pages;
    for (Page* page = m_pages; page; page = page->next) {
        if (static_cast<std::size_t>(page->end - page->cursor) >= needed) {
            void* block = page->cursor;
            page->cursor += needed;
            ++page->liveCount;
            return block;
        }
        link = &page->next;
    }
    // A request larger than a page gets a page of its own size rather than overrunning one.
    const std::size_t bytes = needed > m_pageSize - Page::kHeaderSize ? Page::kHeaderSize + needed : m_pageSize;
    if (bytes < needed)
        return nullptr;
    void* memory = m_pageCore->Allocate(bytes);
    if (!memory)
        return nullptr;
    Page* page = new (memory) Page{nullptr, nullptr, nullptr, 1};
    page->cursor = page->Begin() + needed;
    page->end = static_cast<unsigned char*>(memory) + bytes;
    *link = page;
    return page->Begin();
}

PagedAllocator::Page* PagedAllocator::FindPage(const void* pointer, Page** previous) const {
    const auto* p = static_cast<const unsigned char*>(pointer);
    Page* before = nullptr;
    for (Page* page = m_pages; page; before = page, page = page->next) {
        if (p >= page->Begin() && p < page->cursor) {
            if (previous)
                *previous = before;
            return page;
        }
    }
    return nullptr;
}

void PagedAllocator::Free(void* pointer) {
    Page* previous = nullptr;
    Page* page = pointer ? FindPage(pointer, &previous) : nullptr;
    if (!page)
        return;
    if (--page->liveCount == 0) {
        (previous ? previous->next : m_pages) = page->next;
        page->~Page();
        m_pageCore->Free(page);
    }
}

bool PagedAllocator::Owns(void*& block) { return FindPage(block, nullptr) != nullptr; }

void PagedAllocator::Reset() {
    while (Page* page = m_pages) {
        m_pages = page->next;
        page->~Page();
        m_pageCore->Free(page);
    }
}

std::size_t PagedAllocator::GetPageCount() const noexcept {
    std::size_t count = 0;
    for (const Page* page = m_pages; page; page = page->next)
        ++count;
    return count;
}

} // namespace Vant
