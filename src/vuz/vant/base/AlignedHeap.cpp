#include "vuz/vant/base/AlignedHeap.h"

#include <cstdlib>

namespace Vant {
namespace {

std::size_t ValidAlignment(std::size_t alignment) {
    // posix_memalign wants a power of two that is a multiple of the pointer size.
    std::size_t valid = sizeof(void*);
    while (valid < alignment)
        valid <<= 1;
    return valid;
}

} // namespace

AlignedHeap::AlignedHeap(std::size_t alignment) noexcept : m_alignment(ValidAlignment(alignment)) {}

void* AlignedHeap::Allocate(std::size_t size) { return Allocate(size, m_alignment); }

void* AlignedHeap::Allocate(std::size_t size, std::size_t alignment) {
    if (size == 0)
        return nullptr;
    void* block = nullptr;
    if (posix_memalign(&block, ValidAlignment(alignment), size) != 0)
        return nullptr;
    return block;
}

void AlignedHeap::Free(void* pointer) { std::free(pointer); }

bool AlignedHeap::Owns(void*&) { return true; }

} // namespace Vant
