#include "engine/vant/entity/ScratchAllocator.h"

#include <functional>

namespace Vant {

ScratchAllocator::ScratchAllocator() : m_region(static_cast<char*>(GetAllocatorCore()->Allocate(kRegionBytes))) {}

ScratchAllocator::~ScratchAllocator() {
    if (m_region)
        GetAllocatorCore()->Free(m_region);
}

void* ScratchAllocator::Allocate(std::size_t size) {
    if (size == 0)
        return nullptr;
    const std::size_t rounded = (size + 15) & ~std::size_t(15);
    if (m_region && rounded >= size && rounded <= kRegionBytes - m_used) {
        void* block = m_region + m_used;
        m_used += rounded;
        return block;
    }
    return GetAllocatorCore()->Allocate(size);
}

void ScratchAllocator::Free(void* pointer) {
    if (!pointer || InRegion(pointer))
        return;
    GetAllocatorCore()->Free(pointer);
}

bool ScratchAllocator::Owns(void*& block) { return InRegion(block) || GetAllocatorCore()->Owns(block); }

bool ScratchAllocator::InRegion(const void* pointer) const {
    // Compared as addresses: the pointer need not come from the region.
    const std::less<const void*> before;
    return m_region && !before(pointer, m_region) && before(pointer, m_region + kRegionBytes);
}

} // namespace Vant
