#pragma once

#include <cstddef>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// Blocks with a chosen alignment straight from the C runtime heap (the system side of the
// allocators, kept apart from the pools so that large pages never land in them).
class AlignedHeap : public Allocator {
public:
    explicit AlignedHeap(std::size_t alignment = 16) noexcept;

    void* Allocate(std::size_t size) override;
    void* Allocate(std::size_t size, std::size_t alignment);
    void Free(void* pointer) override;
    bool Owns(void*& block) override;

    std::size_t GetAlignment() const noexcept { return m_alignment; }

private:
    std::size_t m_alignment;
};

} // namespace Vant
