#pragma once

#include <memory>
#include <new>
#include <utility>

#include "vuz/vant/base/UniquePtrDeleter.h"

namespace Vant {

// Control blocks come from the global operator new and go back to operator delete. A refused
// request throws, so that the shared pointer deletes the object it was about to own.
template <class T> struct ControlBlockAllocator {
    using value_type = T;

    ControlBlockAllocator() noexcept = default;
    template <class U> ControlBlockAllocator(const ControlBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        void* memory = ::operator new(count * sizeof(T));
        if (!memory)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* pointer, std::size_t) noexcept { ::operator delete(pointer); }

    template <class U> bool operator==(const ControlBlockAllocator<U>&) const noexcept { return true; }
};

template <class T> class SharedPtrBase : public std::shared_ptr<T> {
public:
    // Run when the last use goes: destroys the complete object and frees it where it was made.
    class Deleter {
    public:
        explicit Deleter(Allocator* allocator) noexcept : m_allocator(allocator) {}
        void operator()(T* object) const noexcept { DeleteThroughAllocator(m_allocator, object); }
        Allocator* GetAllocator() const noexcept { return m_allocator; }

    private:
        Allocator* m_allocator;
    };

    using std::shared_ptr<T>::shared_ptr;
    SharedPtrBase() noexcept = default;
    SharedPtrBase(const std::shared_ptr<T>& other) noexcept : std::shared_ptr<T>(other) {}
    SharedPtrBase(std::shared_ptr<T>&& other) noexcept : std::shared_ptr<T>(std::move(other)) {}
};

// The standard shared pointer under the engine's name; objects made by MakeShared go back to
// their own allocator whichever thread drops the last use.
template <class T> class SharedPtr : public SharedPtrBase<T> {
public:
    using SharedPtrBase<T>::SharedPtrBase;
    SharedPtr() noexcept = default;
};

// Allocates the object through `allocator`, constructs it from the arguments and shares it. Empty
// when the allocator refuses. When the control block cannot be made the object is deleted through
// its allocator and std::bad_alloc passes on.
template <class T, class... Args> SharedPtr<T> MakeShared(Allocator* allocator, Args&&... args) {
    static_assert(alignof(T) <= 16, "engine allocators align to 16 bytes");
    void* memory = allocator->Allocate(sizeof(T));
    if (!memory)
        return SharedPtr<T>();
    T* object;
    try {
        object = new (memory) T(std::forward<Args>(args)...);
    } catch (...) {
        allocator->Free(memory);
        throw;
    }
    return SharedPtr<T>(object, typename SharedPtrBase<T>::Deleter(allocator), ControlBlockAllocator<T>());
}

} // namespace Vant
