#pragma once

#include <cstdlib>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// The system heap: 16-byte aligned blocks from the C runtime. Stateless, so any instance frees
// what another gave, and the static forms serve allocators that compose it.
class AllocatorPosix final : public Allocator {
public:
    static constexpr std::size_t kAlignment = 16;

    void* Allocate(std::size_t size) override { return AllocateBlock(size); }
    void Free(void* pointer) override { FreeBlock(pointer); }
    bool Owns(void*&) override { return true; }

    // Null for 0 bytes and when the heap refuses.
    static void* AllocateBlock(std::size_t size) noexcept {
        // The C heap already aligns every block for any type, which is 16 bytes here.
        if constexpr (alignof(std::max_align_t) >= kAlignment)
            return size ? std::malloc(size) : nullptr;
        else
            return AllocateAlignedBlock(size, kAlignment);
    }
    // Alignment must be a power of two; anything else gives null. Released by FreeBlock.
    static void* AllocateAlignedBlock(std::size_t size, std::size_t alignment) noexcept;
    static void FreeBlock(void* pointer) noexcept { std::free(pointer); }
};

} // namespace Vant
