#pragma once

#include <cstddef>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// Bump allocator over one buffer of `Capacity` bytes from its backing allocator. Blocks are never
// freed one by one; Reset gives everything back at once. Sizes are not rounded, so a block's
// alignment depends on the sizes requested before it.
template <int Flags, class Backing, std::size_t Capacity> class LinearAllocator {
public:
    LinearAllocator() = default;
    LinearAllocator(const LinearAllocator&) = delete;
    LinearAllocator& operator=(const LinearAllocator&) = delete;
    ~LinearAllocator() { Release(); }

    // Takes the buffer; false when the backing allocator refuses (every request then gives null).
    bool Create() {
        Release();
        m_begin = static_cast<char*>(m_backing.Allocate(Capacity));
        m_current = m_begin;
        m_capacity = m_begin ? Capacity : 0;
        return m_begin != nullptr;
    }

    void Release() {
        if (m_begin)
            m_backing.Free(m_begin);
        m_begin = m_current = nullptr;
        m_capacity = 0;
    }

    void* Allocate(std::size_t size) {
        const std::size_t left = m_capacity - static_cast<std::size_t>(m_current - m_begin);
        if (!m_begin || left < size)
            return nullptr;
        char* block = m_current;
        m_current += size;
        return block;
    }
    void Free(void*) {}
    void Reset() { m_current = m_begin; }

    const void* GetBegin() const { return m_begin; }
    std::size_t GetCapacity() const { return m_capacity; }

private:
    Backing m_backing;
    char* m_current = nullptr;
    char* m_begin = nullptr;
    std::size_t m_capacity = 0;
};

using ThreadLinearAllocator = LinearAllocator<0, AllocatorCore, 524288>;

// The calling thread's scratch allocator, created on its first call and released when the thread
// ends. Null only when it could not be created.
ThreadLinearAllocator* GetThreadLinearAllocator();
// `size` bytes of this thread's scratch space, or null when they do not fit in what is left.
void* ThreadLinearAllocate(std::size_t size);
// Scratch blocks are only released together, by a reset.
void ThreadLinearFree(void* pointer);
void ResetThreadLinearAllocator();

} // namespace Vant
