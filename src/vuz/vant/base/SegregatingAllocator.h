#pragma once

#include <cstddef>
#include <utility>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// Requests of at most Threshold bytes go to Small, larger ones to Large. A block goes back to Small
// when Small owns it, otherwise to Large.
template <std::size_t Threshold, class Small, class Large> class SegregatingAllocator : public Allocator {
public:
    SegregatingAllocator() = default;
    // The arguments build the small side (a block pool's block size and page length, for instance).
    template <class... SmallArgs>
    explicit SegregatingAllocator(SmallArgs&&... args) : m_small(std::forward<SmallArgs>(args)...) {}
    SegregatingAllocator(const SegregatingAllocator&) = delete;
    SegregatingAllocator& operator=(const SegregatingAllocator&) = delete;

    void* Allocate(std::size_t size) override {
        return size <= Threshold ? m_small.Allocate(size) : m_large.Allocate(size);
    }
    void Free(void* pointer) override {
        if (!pointer)
            return;
        void* block = pointer;
        if (m_small.Owns(block))
            m_small.Free(pointer);
        else
            m_large.Free(pointer);
    }
    bool Owns(void*& block) override { return m_small.Owns(block) || m_large.Owns(block); }

    Small& GetSmall() noexcept { return m_small; }
    Large& GetLarge() noexcept { return m_large; }

private:
    Small m_small;
    Large m_large;
};

} // namespace Vant
