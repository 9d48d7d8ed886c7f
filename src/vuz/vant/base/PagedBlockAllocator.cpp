#include "vuz/vant/base/PagedBlockAllocator.h"

#include <cstring>
#include <new>

namespace Vant {
namespace {

std::size_t RoundUp(std::size_t value, std::size_t multiple) { return (value + multiple - 1) / multiple * multiple; }

std::size_t PowerOfTwoAtLeast(std::size_t value) {
    std::size_t result = 1;
    while (result < value)
        result <<= 1;
    return result;
}

} // namespace

PagedBlockAllocator::PagedBlockAllocator(std::size_t objectSize, std::size_t objectsPerPage, std::size_t alignment,
                                         Allocator* pageCore, Allocator* recordCore)
    : m_objectSize(objectSize ? objectSize : 1), m_objectsPerPage(RoundUp(objectsPerPage ? objectsPerPage : 1, 64)),
      m_alignment(PowerOfTwoAtLeast(alignment ? alignment : 1)), m_pageCore(pageCore ? pageCore : GetAllocatorCore()),
      m_recordCore(recordCore ? recordCore : GetAllocatorCore()) {}

PagedBlockAllocator::~PagedBlockAllocator() {
    while (Page* page = m_pages) {
        m_pages = page->next;
        m_pageCore->Free(page->memory);
        page->~Page();
        m_recordCore->Free(page);
    }
}

PagedBlockAllocator::Page* PagedBlockAllocator::NewPage() {
    const std::size_t words = m_objectsPerPage / 64;
    const std::size_t stride = RoundUp(m_objectSize, m_alignment);
    const std::size_t bitmapBytes = words * sizeof(std::uint64_t);
    // The page core guarantees 16 bytes; stricter alignments get room to slide the blocks up.
    const std::size_t slack = m_alignment > 16 ? m_alignment : 0;
    const std::size_t bytes = RoundUp(bitmapBytes, m_alignment) + slack + m_objectsPerPage * stride;

    void* memory = m_pageCore->Allocate(bytes);
    if (!memory)
        return nullptr;
    void* record = m_recordCore->Allocate(sizeof(Page));
    if (!record) {
        m_pageCore->Free(memory);
        return nullptr;
    }
    auto* bitmap = static_cast<std::uint64_t*>(memory);
    std::memset(bitmap, 0, bitmapBytes);
    std::uintptr_t first = reinterpret_cast<std::uintptr_t>(memory) + bitmapBytes;
    first = (first + m_alignment - 1) & ~(std::uintptr_t(m_alignment) - 1);

    Page* page = new (record)
        Page{nullptr, bitmap, reinterpret_cast<unsigned char*>(first), m_objectsPerPage, stride, 0, memory};
    Page** tail = &m_pages;
    while (*tail)
        tail = &(*tail)->next;
    *tail = page;
    return page;
}

void* PagedBlockAllocator::Allocate(std::size_t size) {
    if (size == 0 || size > m_objectSize)
        return nullptr;
    Page* page = m_pages;
    while (page && page->liveCount == page->capacity)
        page = page->next;
    if (!page && !(page = NewPage()))
        return nullptr;
    for (std::size_t w = 0;; ++w) {
        const std::uint64_t bits = page->bitmap[w];
        if (bits != ~std::uint64_t(0)) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctzll(~bits));
            page->bitmap[w] = bits | (std::uint64_t(1) << bit);
            ++page->liveCount;
            return page->firstBlock + (w * 64 + bit) * page->stride;
        }
    }
}

PagedBlockAllocator::Page* PagedBlockAllocator::FindPage(const void* pointer, Page** previous) const {
    const auto* p = static_cast<const unsigned char*>(pointer);
    Page* before = nullptr;
    for (Page* page = m_pages; page; before = page, page = page->next) {
        if (p >= page->firstBlock && p < page->firstBlock + page->capacity * page->stride) {
            if (previous)
                *previous = before;
            return page;
        }
    }
    return nullptr;
}

bool PagedBlockAllocator::Release(void* pointer) {
    Page* previous = nullptr;
    Page* page = pointer ? FindPage(pointer, &previous) : nullptr;
    if (!page)
        return false;
    const std::size_t offset = static_cast<std::size_t>(static_cast<unsigned char*>(pointer) - page->firstBlock);
    if (offset % page->stride != 0)
        return false;
    const std::size_t index = offset / page->stride;
    const std::uint64_t mask = std::uint64_t(1) << (index % 64);
    std::uint64_t& word = page->bitmap[index / 64];
    if (!(word & mask))
        return false; // a second free of the same block would corrupt the live count
    word &= ~mask;
    if (--page->liveCount == 0) {
        (previous ? previous->next : m_pages) = page->next;
        m_pageCore->Free(page->memory);
        page->~Page();
        m_recordCore->Free(page);
    }
    return true;
}

void PagedBlockAllocator::Free(void* pointer) { Release(pointer); }

bool PagedBlockAllocator::Owns(void*& block) { return FindPage(block, nullptr) != nullptr; }

std::size_t PagedBlockAllocator::GetPageCount() const noexcept {
    std::size_t count = 0;
    for (const Page* page = m_pages; page; page = page->next)
        ++count;
    return count;
}

} // namespace Vant
