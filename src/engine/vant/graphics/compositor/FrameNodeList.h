#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/vant/graphics/compositor/FrameNode.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// Memory that renderable handlers take for one frame, in blocks freed together.
class FrameBlockPool {
public:
    FrameBlockPool() = default;
    ~FrameBlockPool();
    FrameBlockPool(const FrameBlockPool&) = delete;
    FrameBlockPool& operator=(const FrameBlockPool&) = delete;

    void* AllocateBlock(std::size_t size);
    void Reset();
    std::size_t GetBlockCount() const { return m_blocks.size(); }

private:
    Vector<void*> m_blocks;
};

// The renderable nodes of a graphics frame, grouped: each group is a run of nodes of one kind,
// sorted by key.
class FrameNodeList {
public:
    struct Group {
        FrameNode* first = nullptr;
        std::int32_t count = 0;
    };
    static constexpr std::size_t kPoolCount = 3;

    FrameNodeList() = default;
    FrameNodeList(const FrameNodeList&) = delete;
    FrameNodeList& operator=(const FrameNodeList&) = delete;

    // Frees the pools' blocks and empties the groups and the nodes; the storage stays for reuse.
    void Reset();
    // n more nodes, not initialised; the first of them, null for 0. Earlier node pointers are void
    // when the array grows.
    FrameNode* Append(std::size_t n);
    void AddGroup(FrameNode* first, std::int32_t count) { m_groups.push_back(Group{first, count}); }

    const Vector<Group>& GetGroups() const { return m_groups; }
    Vector<FrameNode>& GetNodes() { return m_nodes; }
    const Vector<FrameNode>& GetNodes() const { return m_nodes; }
    FrameBlockPool& GetPool(std::size_t index) { return m_pools[index]; }

private:
    Vector<FrameNode> m_nodes;
    FrameBlockPool m_pools[kPoolCount];
    Vector<Group> m_groups;
};

} // namespace Vant
