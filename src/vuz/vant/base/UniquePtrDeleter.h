#pragma once

#include <type_traits>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// Destroys an engine-made object and returns its memory to the allocator that made it. For a
// polymorphic class the memory handed back is the complete object's, which differs from the held
// pointer when that points to a secondary base.
template <class T> void DeleteThroughAllocator(Allocator* allocator, T* object) noexcept {
    if (!object)
        return;
    void* complete;
    if constexpr (std::is_polymorphic_v<T>)
        complete = dynamic_cast<void*>(const_cast<std::remove_cv_t<T>*>(object));
    else
        complete = const_cast<std::remove_cv_t<T>*>(object);
    object->~T();
    allocator->Free(complete);
}

// The deleter of owning pointers: holds the allocator that made the object.
template <class T> class UniquePtrDeleter {
public:
    UniquePtrDeleter() noexcept : m_allocator(GetAllocatorCore()) {}
    explicit UniquePtrDeleter(Allocator* allocator) noexcept : m_allocator(allocator) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    UniquePtrDeleter(const UniquePtrDeleter<U>& other) noexcept : m_allocator(other.GetAllocator()) {}

    void operator()(T* object) const noexcept { DeleteThroughAllocator(m_allocator, object); }

    Allocator* GetAllocator() const noexcept { return m_allocator; }

private:
    Allocator* m_allocator;
};

} // namespace Vant
