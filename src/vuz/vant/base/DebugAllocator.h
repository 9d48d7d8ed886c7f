#pragma once

#include <cstddef>
#include <cstdlib>
#include <iosfwd>
#include <new>
#include <string>

namespace Vant {

// Standard-library allocator over the C runtime heap. Error, log and crash texts are built with
// it so that reporting still works when the engine allocators are broken.
template <class T> class DebugAllocator {
public:
    using value_type = T;

    DebugAllocator() noexcept = default;
    template <class U> DebugAllocator(const DebugAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        void* memory = std::malloc(count * sizeof(T));
        if (!memory && count)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* pointer, std::size_t) noexcept { std::free(pointer); }

    template <class U> bool operator==(const DebugAllocator<U>&) const noexcept { return true; }
};

using DebugString = std::basic_string<char, std::char_traits<char>, DebugAllocator<char>>;

} // namespace Vant
