#pragma once

#include <cstddef>
#include <new>

namespace Vant {

// Storage of tree nodes: each thread fills chunks of 32 KiB one node after the other, and a chunk
// goes back to the system heap when the last of its nodes is freed (on any thread). A tree read
// in one go thus lies in a few chunks in reading order, and neither building nor freeing it walks
// a free list through memory long out of the cache.
namespace TreeNodeHeap {
void* Allocate(std::size_t bytes, std::size_t alignment);
void Free(void* pointer, std::size_t bytes) noexcept;
} // namespace TreeNodeHeap

// Stateless, so that lists of tree nodes move, swap and splice as with the default allocator.
template <class T> class TreeNodeAllocator {
public:
    using value_type = T;

    TreeNodeAllocator() noexcept = default;
    template <class U> TreeNodeAllocator(const TreeNodeAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(TreeNodeHeap::Allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* pointer, std::size_t count) noexcept { TreeNodeHeap::Free(pointer, count * sizeof(T)); }

    template <class U> bool operator==(const TreeNodeAllocator<U>&) const noexcept { return true; }
};

} // namespace Vant
