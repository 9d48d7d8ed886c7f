#pragma once

#include <cstddef>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// Linear pages (131072 bytes by default) on a chain. Allocation bumps a cursor in the first page with
// room, or chains a new page; each page counts its live blocks and is given back when the count drops
// to 0. Reset gives back every page. Blocks are 16-byte aligned.
class PagedAllocator : public Allocator {
public:
    static constexpr std::size_t kDefaultPageSize = 131072;

    explicit PagedAllocator(std::size_t pageSize = kDefaultPageSize, Allocator* pageCore = nullptr);
    ~PagedAllocator() override;
    PagedAllocator(const PagedAllocator&) = delete;
    PagedAllocator& operator=(const PagedAllocator&) = delete;

    void* Allocate(std::size_t size) override;
    void Free(void* pointer) override;
    bool Owns(void*& block) override;
    void Reset();

    std::size_t GetPageCount() const noexcept;
    std::size_t GetPageSize() const noexcept { return m_pageSize; }

private:
    struct Page;
    Page* FindPage(const void* pointer, Page** previous) const;

    std::size_t m_pageSize;
    Allocator* m_pageCore;
    Page* m_pages = nullptr;
};

} // namespace Vant
