#include "vuz/vant/base/LinkedBlockAllocator.h"

#include <new>

namespace Vant {

LinkedBlockAllocator::LinkedBlockAllocator(std::size_t alignment, Allocator* nodeAllocator)
    : m_heap(alignment), m_nodeAllocator(nodeAllocator ? nodeAllocator : GetAllocatorCore()) {}

LinkedBlockAllocator::~LinkedBlockAllocator() {
    while (Node* node = m_head) {
        m_head = node->next;
        m_heap.Free(node->block);
        node->~Node();
        m_nodeAllocator->Free(node);
    }
}

void* LinkedBlockAllocator::Allocate(std::size_t size) {
    void* block = m_heap.Allocate(size);
    if (!block)
        return nullptr;
    void* memory = m_nodeAllocator->Allocate(sizeof(Node));
    if (!memory) {
        m_heap.Free(block);
        return nullptr;
    }
    m_head = new (memory) Node{m_head, block};
    return block;
}

void LinkedBlockAllocator::Free(void* pointer) {
    if (!pointer)
        return;
    for (Node** link = &m_head; *link; link = &(*link)->next) {
        Node* node = *link;
        if (node->block == pointer) {
            *link = node->next;
            m_heap.Free(node->block);
            node->~Node();
            m_nodeAllocator->Free(node);
            return;
        }
    }
}

bool LinkedBlockAllocator::Owns(void*& block) {
    for (const Node* node = m_head; node; node = node->next)
        if (node->block == block)
            return true;
    return false;
}

std::size_t LinkedBlockAllocator::GetBlockCount() const noexcept {
    std::size_t count = 0;
    for (const Node* node = m_head; node; node = node->next)
        ++count;
    return count;
}

} // namespace Vant
