#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeName.h"

namespace Vant {
namespace Lifecycle {

enum class Ability { Default, Copy, Move };

// Logs the constructibility failure and ends the process.
[[noreturn]] void AbortNotConstructible(const char* name, Ability ability, bool abstract);

inline void NoOp(void*) {}
inline void NoOpCopy(void*, const void*) {}
inline void NoOpMove(void*, void*) {}

template <std::size_t N> void ZeroFill(void* storage) { std::memset(storage, 0, N); }
template <std::size_t N> void ByteCopy(void* destination, const void* source) { std::memcpy(destination, source, N); }
template <std::size_t N> void ByteMove(void* destination, void* source) { std::memcpy(destination, source, N); }

// Value-initialises: an implicit default constructor zero-fills first.
template <class T> void Construct(void* storage) { ::new (storage) T(); }
template <class T> void CopyConstruct(void* destination, const void* source) {
    ::new (destination) T(*static_cast<const T*>(source));
}
template <class T> void MoveConstruct(void* destination, void* source) {
    ::new (destination) T(static_cast<T&&>(*static_cast<T*>(source)));
}
template <class T> void Destroy(void* object) { static_cast<T*>(object)->~T(); }

// The owner of an object shared through its record: one control block type for every reflected
// type, which destroys the object through `destroy` and frees it to the allocator core.
std::shared_ptr<void> MakeSharedOwner(void* object, DestroyFn destroy);

// The shared pointer is typed by aliasing the common owner, so each type adds only this body.
template <class T, DestroyFn D> void MakeShared(void* out, void* object) {
    ::new (out) SharedPtr<T>(MakeSharedOwner(object, D), static_cast<T*>(object));
}

// Every owning pointer has one layout whatever it points to (allocator, then object): one body
// serves every type.
void MakeUnique(void* out, void* object);

template <class T> void FailConstruct(void*) {
    AbortNotConstructible(GetStaticTypeName<T>(), Ability::Default, std::is_abstract_v<T>);
}
template <class T> void FailCopyConstruct(void*, const void*) {
    AbortNotConstructible(GetStaticTypeName<T>(), Ability::Copy, std::is_abstract_v<T>);
}
template <class T> void FailMoveConstruct(void*, void*) {
    AbortNotConstructible(GetStaticTypeName<T>(), Ability::Move, std::is_abstract_v<T>);
}

// Containers declare a copy constructor whatever their elements are, so the standard trait says yes
// for a vector of owning pointers; ask the elements too.
template <class T> struct CopyConstructible {
    static constexpr bool value = std::is_copy_constructible_v<T>;
};
template <class T>
    requires requires {
        typename T::value_type;
        typename T::iterator;
    }
struct CopyConstructible<T> {
    static constexpr bool value =
        std::is_copy_constructible_v<T> && CopyConstructible<std::remove_cv_t<typename T::value_type>>::value;
};
template <class A, class B> struct CopyConstructible<std::pair<A, B>> {
    static constexpr bool value = CopyConstructible<std::remove_cv_t<A>>::value && CopyConstructible<B>::value;
};

// The six operations of T, with checks in place of what T cannot do. Trivial bodies are shared.
template <class T> struct Ops {
    static constexpr bool kDefault = !std::is_abstract_v<T> && std::is_default_constructible_v<T>;
    static constexpr bool kCopy = !std::is_abstract_v<T> && CopyConstructible<T>::value;
    static constexpr bool kMove = !std::is_abstract_v<T> && std::is_move_constructible_v<T>;
    static constexpr bool kBytes = std::is_trivially_copyable_v<T> && !std::is_polymorphic_v<T>;

    static constexpr ConstructFn GetConstruct() {
        if constexpr (!kDefault)
            return &FailConstruct<T>;
        else if constexpr (std::is_scalar_v<T>)
            return &ZeroFill<sizeof(T)>;
        else
            return &Construct<T>;
    }
    static constexpr CopyConstructFn GetCopyConstruct() {
        if constexpr (!kCopy)
            return &FailCopyConstruct<T>;
        else if constexpr (kBytes)
            return &ByteCopy<sizeof(T)>;
        else
            return &CopyConstruct<T>;
    }
    static constexpr MoveConstructFn GetMoveConstruct() {
        if constexpr (!kMove)
            return &FailMoveConstruct<T>;
        else if constexpr (kBytes)
            return &ByteMove<sizeof(T)>;
        else
            return &MoveConstruct<T>;
    }
    static constexpr DestroyFn GetDestroy() {
        if constexpr (std::is_trivially_destructible_v<T>)
            return &NoOp;
        else
            return &Destroy<T>;
    }
    static constexpr MakeSharedFn GetMakeShared() { return &MakeShared<T, GetDestroy()>; }
    static constexpr MakeUniqueFn GetMakeUnique() { return &MakeUnique; }
};

} // namespace Lifecycle
} // namespace Vant
