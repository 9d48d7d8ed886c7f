// The library's replacement of the global operators: every allocation of the engine goes
// through the engine allocators. Linked into the shared library only, so that test programs
// keep the sanitizers' own operators.
#include "vuz/vant/base/Allocator.h"

void* operator new(std::size_t size) {
    Vant::GetAllocatorCore();
    if (size == 0)
        return nullptr;
    return Vant::GetGlobalAllocator()->Allocate(size);
}

void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size); }

void operator delete(void* pointer) noexcept { Vant::GetAllocatorCore()->Free(pointer); }
void operator delete[](void* pointer) noexcept { operator delete(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { operator delete(pointer); }
