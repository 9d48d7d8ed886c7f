#include "vuz/vant/base/Allocator.h"

#include "vuz/vant/base/AllocatorPosix.h"
#include "vuz/vant/base/GlobalAllocator.h"

namespace Vant {

AllocatorCore* AllocatorSlots::g_core = nullptr;
Allocator* AllocatorSlots::g_global = nullptr;

namespace {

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
template <class T, class Base> Base* GetOrCreate(Base*& slot) {
    Base* current = __atomic_load_n(&slot, __ATOMIC_ACQUIRE);
    if (current)
        return current;
    T* created = CreateOnSystemHeap<T>();
    if (__atomic_compare_exchange_n(&slot, &current, created, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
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

AllocatorCore* AllocatorSlots::CreateCore() { return GetOrCreate<AllocatorCore>(g_core); }

void SetAllocatorCore(AllocatorCore* core) { __atomic_store_n(&AllocatorSlots::g_core, core, __ATOMIC_RELEASE); }

Allocator* AllocatorSlots::CreateGlobal() { return GetOrCreate<GlobalAllocator>(g_global); }

bool SetGlobalAllocator(Allocator* allocator) {
    Allocator* expected = nullptr;
    return __atomic_compare_exchange_n(&AllocatorSlots::g_global, &expected, allocator, false, __ATOMIC_ACQ_REL,
                                       __ATOMIC_ACQUIRE);
}

void* GlobalOperatorNew(std::size_t size) noexcept {
    GetAllocatorCore();
    if (size == 0)
        return nullptr;
    return GetGlobalAllocator()->Allocate(size);
}

void GlobalOperatorDelete(void* pointer) noexcept { GetAllocatorCore()->Free(pointer); }

} // namespace Vant
