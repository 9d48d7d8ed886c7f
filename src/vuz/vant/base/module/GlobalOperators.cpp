// The library's replacement of the global operators: every allocation of the engine goes
// through the engine allocators. Linked into the shared library only, so that test programs
// keep the sanitizers' own operators. The over-aligned forms are left to the C++ runtime, whose
// new and delete of that kind pair with each other.
#include "vuz/vant/base/Allocator.h"

void* operator new(std::size_t size) { return Vant::GlobalOperatorNew(size); }
void* operator new[](std::size_t size) { return Vant::GlobalOperatorNew(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Vant::GlobalOperatorNew(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Vant::GlobalOperatorNew(size); }

void operator delete(void* pointer) noexcept { Vant::GlobalOperatorDelete(pointer); }
void operator delete[](void* pointer) noexcept { Vant::GlobalOperatorDelete(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Vant::GlobalOperatorDelete(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Vant::GlobalOperatorDelete(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Vant::GlobalOperatorDelete(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Vant::GlobalOperatorDelete(pointer); }
