#include "engine/vant/graphics/compositor/FrameNodeList.h"

#include "vuz/vant/base/Allocator.h"

namespace Vant {

FrameBlockPool::~FrameBlockPool() { Reset(); }

void* FrameBlockPool::AllocateBlock(std::size_t size) {
    void* block = GetAllocatorCore()->Allocate(size);
    if (block)
        m_blocks.push_back(block);
    return block;
}

void FrameBlockPool::Reset() {
    for (void* block : m_blocks)
        GetAllocatorCore()->Free(block);
    m_blocks.clear();
}

void FrameNodeList::Reset() {
    for (FrameBlockPool& pool : m_pools)
        pool.Reset();
    m_groups.clear();
    m_nodes.clear();
}

FrameNode* FrameNodeList::Append(std::size_t n) {
    if (n == 0)
        return nullptr;
    const std::size_t first = m_nodes.size();
    m_nodes.resize(first + n);
    return m_nodes.data() + first;
}

} // namespace Vant
