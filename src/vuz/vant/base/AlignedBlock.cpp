#include "vuz/vant/base/AlignedBlock.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

void* AllocateAlignedBlock(std::size_t capacity) {
    void* raw = GetAllocatorCore()->Allocate(capacity + 24);
    if (!raw)
        throw std::bad_alloc();
    // The first 16-byte boundary at least 16 bytes in: 16 or 24 bytes in for any allocation
    // that is 8-aligned, so the data fits inside capacity + 24 bytes.
    std::uintptr_t data = (reinterpret_cast<std::uintptr_t>(raw) + 16 + 15) & ~std::uintptr_t(15);
    std::size_t* words = reinterpret_cast<std::size_t*>(data);
    words[-1] = capacity;
    reinterpret_cast<void**>(data)[-2] = raw;
    std::memset(reinterpret_cast<void*>(data), 0, capacity);
    return reinterpret_cast<void*>(data);
}

void FreeAlignedBlock(void* data) {
    if (!data)
        return;
    GetAllocatorCore()->Free(static_cast<void**>(data)[-2]);
}

std::size_t GetAlignedBlockCapacity(const void* data) { return data ? static_cast<const std::size_t*>(data)[-1] : 0; }

} // namespace Vant
