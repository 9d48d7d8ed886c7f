#include "vuz/vant/base/AllocatorPosix.h"

#include <cstdlib>

namespace Vant {

void* AllocatorPosix::AllocateAlignedBlock(std::size_t size, std::size_t alignment) noexcept {
    if (size == 0 || alignment == 0 || (alignment & (alignment - 1)) != 0)
        return nullptr;
    if (alignment < sizeof(void*))
        alignment = sizeof(void*);
    // aligned_alloc wants a multiple of the alignment; guard the rounding against wrap-around.
    const std::size_t rounded = (size + alignment - 1) & ~(alignment - 1);
    if (rounded < size)
        return nullptr;
    return std::aligned_alloc(alignment, rounded);
}

} // namespace Vant
