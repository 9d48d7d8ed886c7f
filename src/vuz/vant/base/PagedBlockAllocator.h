#pragma once

#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// Fixed-size blocks in pages. Each page keeps one occupancy bit a block (block 64 * w + i is bit i of
// word w); allocation takes the first free block of the first page with room, in creation order, and
// appends a page when all are full; a page is given back when its last block is freed. Building and
// destroying objects in the blocks is the caller's work.
class PagedBlockAllocator : public Allocator {
public:
    struct Page {
        Page* next;
        std::uint64_t* bitmap;
        unsigned char* firstBlock;
        std::size_t capacity; // blocks, a multiple of 64
        std::size_t stride;
        std::size_t liveCount;
        void* memory; // what the page core handed out
    };

    // Pages come from pageCore, page records from recordCore (both the process core when null).
    explicit PagedBlockAllocator(std::size_t objectSize = 32, std::size_t objectsPerPage = 128,
                                 std::size_t alignment = 16, Allocator* pageCore = nullptr,
                                 Allocator* recordCore = nullptr);
    ~PagedBlockAllocator() override;
    PagedBlockAllocator(const PagedBlockAllocator&) = delete;
    PagedBlockAllocator& operator=(const PagedBlockAllocator&) = delete;

    // A request larger than the block size, or of 0 bytes, gets null.
    void* Allocate(std::size_t size) override;
    void Free(void* pointer) override;
    bool Owns(void*& block) override;

    // Frees a block; false when no page holds it at a block boundary or the block is already free.
    bool Release(void* pointer);

    std::size_t GetObjectSize() const noexcept { return m_objectSize; }
    std::size_t GetObjectsPerPage() const noexcept { return m_objectsPerPage; }
    std::size_t GetPageCount() const noexcept;
    const Page* GetFirstPage() const noexcept { return m_pages; }

    // Calls fn(void* block) for every occupied block: page order, then word order, then bit order.
    template <class Fn> void ForEachBlock(Fn&& fn) const {
        for (const Page* page = m_pages; page; page = page->next) {
            for (std::size_t w = 0; w < page->capacity / 64; ++w) {
                std::uint64_t bits = page->bitmap[w];
                while (bits) {
                    const unsigned bit = static_cast<unsigned>(__builtin_ctzll(bits));
                    bits &= bits - 1;
                    fn(static_cast<void*>(page->firstBlock + (w * 64 + bit) * page->stride));
                }
            }
        }
    }

private:
    Page* NewPage();
    Page* FindPage(const void* pointer, Page** previous) const;

    std::size_t m_objectSize;
    std::size_t m_objectsPerPage;
    std::size_t m_alignment;
    Allocator* m_pageCore;
    Page* m_pages = nullptr;
    Allocator* m_recordCore;
};

} // namespace Vant
