#pragma once

#include <memory>
#include <utility>

#include "vuz/vant/base/UniquePtrDeleter.h"

namespace Vant {

// Exclusive ownership of an engine-made object. Move assignment deletes the target's old object
// through the target's old allocator before it adopts the source's allocator.
template <class T> using UniquePtr = std::unique_ptr<T, UniquePtrDeleter<T>>;

// Allocates a T through `allocator` and constructs it from the arguments. Empty when the
// allocator refuses; when the constructor throws, the memory goes back before the exception
// passes on.
template <class T, class... Args> UniquePtr<T> MakeUnique(Allocator* allocator, Args&&... args) {
    static_assert(alignof(T) <= 16, "engine allocators align to 16 bytes");
    void* memory = allocator->Allocate(sizeof(T));
    if (!memory)
        return UniquePtr<T>(nullptr, UniquePtrDeleter<T>(allocator));
    try {
        T* object = new (memory) T(std::forward<Args>(args)...);
        return UniquePtr<T>(object, UniquePtrDeleter<T>(allocator));
    } catch (...) {
        allocator->Free(memory);
        throw;
    }
}

} // namespace Vant
