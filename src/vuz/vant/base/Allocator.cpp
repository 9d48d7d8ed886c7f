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

AllocatorCore* GetAllocatorCore() {
    AllocatorCore* core = g_core.load(std::memory_order_acquire);
    if (core)
        return core;
    // The first use normally comes before other threads exist; if two race, one core wins.
    AllocatorCore* created = CreateOnSystemHeap<AllocatorCore>();
    if (g_core.compare_exchange_strong(core, created, std::memory_order_acq_rel))
        return created;
    if (created)
        DestroyOnSystemHeap(created);
    return core;
}

void SetAllocatorCore(AllocatorCore* core) { g_core.store(core, std::memory_order_release); }

Allocator* GetGlobalAllocator() {
    Allocator* global = g_global.load(std::memory_order_acquire);
    if (global)
        return global;
    GlobalAllocator* created = CreateOnSystemHeap<GlobalAllocator>();
    if (g_global.compare_exchange_strong(global, created, std::memory_order_acq_rel))
        return created;
    if (created)
        DestroyOnSystemHeap(created);
    return global;
}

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
