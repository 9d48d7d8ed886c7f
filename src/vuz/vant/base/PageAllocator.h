#pragma once

#include <cstddef>

namespace Vant {

// Whole pages straight from the operating system, zero-filled and page-aligned, bypassing the
// engine allocators. Stateless: any instance frees what another allocated.
class PageAllocator {
public:
    // Rounds up to whole pages; null for 0 bytes and when the system refuses.
    void* Allocate(std::size_t size);
    // Releases the whole region; null and unknown pointers are ignored.
    void Free(void* pointer);

    // Bytes of the region that Allocate returned at `pointer`, 0 when it is not one.
    static std::size_t GetRegionSize(const void* pointer);
};

std::size_t GetPageSize();

} // namespace Vant
