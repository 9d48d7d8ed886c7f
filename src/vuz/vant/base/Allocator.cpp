#include "vuz/vant/base/Allocator.h"

#include <atomic>

#include "vuz/vant/base/AllocatorPosix.h"
#include "vuz/vant/base/GlobalAllocator.h"

namespace Vant {
namespace {

std::atomic<AllocatorCore*> g_core{nullptr};
std::atomic<Allocator*> g_global{nullptr};

// Built in system-heap memory and never destroyed: they must outlive every static object.
template <class T> T* CreateOnSystemHeap() {
    void* memory = AllocatorPosix::AllocateAlignedBlock(sizeof(T), alignof(T) > 16 ? alignof(T) : 16);
    return memory ? new (memory) T() : nullptr;
}

template <class T> void DestroyOnSystemHeap(T* object) {
    object->~T();
    AllocatorPosix::FreeBlock(object);
}

// The object in `slot`, built as a T on first use. The first use normally comes before other
// threads exist; if two race, one object wins.
template <class T, class Base> Base* GetOrCreate(std::atomic<Base*>& slot) {
    Base* current = slot.load(std::memory_order_acquire);
    if (current)
        return current;
    T* created = CreateOnSystemHeap<T>();
    if (slot.compare_exchange_strong(current, created, std::memory_order_acq_rel))
        return created;
    if (created)
        DestroyOnSystemHeap(created);
    return current;
}

} // namespace

void* AllocatorCore::Allocate(std::size_t size) {
    if (size == 0)
        return nullptr;
    return GetGlobalAllocator()->Allocate(size);
}

void* AllocatorCore::Allocate(std::size_t size, std::size_t alignment, const char*, const char*) {
    if (alignment <= AllocatorPosix::kAlignment)
        return Allocate(size);
    return AllocatorPosix::AllocateAlignedBlock(size, alignment);
}

void AllocatorCore::Free(void* pointer) { GetGlobalAllocator()->Free(pointer); }

bool AllocatorCore::Owns(void*& block) { return GetGlobalAllocator()->Owns(block); }

AllocatorCore* GetAllocatorCore() { return GetOrCreate<AllocatorCore>(g_core); }

void SetAllocatorCore(AllocatorCore* core) { g_core.store(core, std::memory_order_release); }

Allocator* GetGlobalAllocator() { return GetOrCreate<GlobalAllocator>(g_global); }

bool SetGlobalAllocator(Allocator* allocator) {
    Allocator* expected = nullptr;
    return g_global.compare_exchange_strong(expected, allocator, std::memory_order_acq_rel);
}

void* GlobalOperatorNew(std::size_t size) noexcept {
    GetAllocatorCore();
    if (size == 0)
        return nullptr;
    return GetGlobalAllocator()->Allocate(size);
}

void GlobalOperatorDelete(void* pointer) noexcept { GetAllocatorCore()->Free(pointer); }

} // namespace Vant
