#pragma once

#include <cstddef>

#include "vuz/vant/base/AlignedHeap.h"
#include "vuz/vant/base/Allocator.h"

namespace Vant {

// Every block is its own aligned allocation, recorded on a chain whose nodes come from a second
// allocator. Destruction gives back each block and then its chain node.
class LinkedBlockAllocator : public Allocator {
public:
    explicit LinkedBlockAllocator(std::size_t alignment = 16, Allocator* nodeAllocator = nullptr);
    ~LinkedBlockAllocator() override;
    LinkedBlockAllocator(const LinkedBlockAllocator&) = delete;
    LinkedBlockAllocator& operator=(const LinkedBlockAllocator&) = delete;

    void* Allocate(std::size_t size) override;
    void Free(void* pointer) override;
    bool Owns(void*& block) override;

    std::size_t GetBlockCount() const noexcept;

private:
    struct Node {
        Node* next;
        void* block;
    };

    AlignedHeap m_heap;
    Allocator* m_nodeAllocator;
    Node* m_head = nullptr;
};

} // namespace Vant
