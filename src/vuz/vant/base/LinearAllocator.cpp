#include "vuz/vant/base/LinearAllocator.h"

#include <new>

namespace Vant {
namespace {

// Releases the thread's scratch allocator when the thread ends.
struct ThreadLinearSlot {
    ThreadLinearAllocator* m_allocator = nullptr;

    ~ThreadLinearSlot() {
        if (!m_allocator)
            return;
        m_allocator->~ThreadLinearAllocator();
        GetAllocatorCore()->Free(m_allocator);
        m_allocator = nullptr;
    }
};

thread_local ThreadLinearSlot t_slot;

} // namespace

ThreadLinearAllocator* GetThreadLinearAllocator() {
    if (t_slot.m_allocator)
        return t_slot.m_allocator;
    void* memory = GetAllocatorCore()->Allocate(sizeof(ThreadLinearAllocator));
    if (!memory)
        return nullptr;
    ThreadLinearAllocator* allocator = new (memory) ThreadLinearAllocator();
    allocator->Create();
    t_slot.m_allocator = allocator;
    return allocator;
}

void* ThreadLinearAllocate(std::size_t size) {
    ThreadLinearAllocator* allocator = GetThreadLinearAllocator();
    return allocator ? allocator->Allocate(size) : nullptr;
}

void ThreadLinearFree(void*) {}

void ResetThreadLinearAllocator() {
    if (ThreadLinearAllocator* allocator = GetThreadLinearAllocator())
        allocator->Reset();
}

} // namespace Vant
