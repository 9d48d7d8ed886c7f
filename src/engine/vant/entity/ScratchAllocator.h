#pragma once

#include <cstddef>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// Short-lived scratch memory for the templates that snapshots build per entity: a 32768-byte region
// from the process allocator, served front to back, with the process allocator behind it once the
// region is used up. Freeing inside the region does nothing; Reset makes the whole region free
// again. Blocks are 16-byte aligned, as components need. One thread at a time.
class ScratchAllocator : public AllocatorCore {
public:
    static constexpr std::size_t kRegionBytes = 32768;

    // Takes the region; without it every request goes to the process allocator.
    ScratchAllocator();
    ~ScratchAllocator() override;
    ScratchAllocator(const ScratchAllocator&) = delete;
    ScratchAllocator& operator=(const ScratchAllocator&) = delete;

    void* Allocate(std::size_t size) override;
    void Free(void* pointer) override;
    bool Owns(void*& block) override;

    // Every block of the region counts as free again; blocks from the process allocator stay the
    // caller's to free.
    void Reset() { m_used = 0; }
    bool InRegion(const void* pointer) const;
    std::size_t GetRegionUsed() const { return m_used; }

private:
    char* m_region = nullptr;
    std::size_t m_used = 0;
};

} // namespace Vant
