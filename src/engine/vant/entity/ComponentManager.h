#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/vant/entity/ComponentManagerBase.h"

namespace Vant {

// The manager of component type T: the base, typed. It adds nothing; specialised managers derive
// from it. Include this header only where T's manager is made or registered.
template <class T> class ComponentManager : public ComponentManagerBase {
public:
    using ComponentType = T;

    // Typed observers go behind the ones present (the world's own come first) and are called with
    // the component; each returns its entry's id (the first entry of a list has 1).
    template <class F> std::uint32_t AddCreateObserver(F callback) {
        return static_cast<std::uint32_t>(GetCreatedObservers().Add(
            [fn = std::move(callback)](Entity e, void* data) { fn(e, static_cast<T*>(data)); }));
    }
    template <class F> std::uint32_t AddRemoveObserver(F callback) {
        return static_cast<std::uint32_t>(GetRemovedObservers().Add(
            [fn = std::move(callback)](Entity e, void* data) { fn(e, static_cast<T*>(data)); }));
    }
};

namespace Detail {

template <class T> void ComponentDestroy(void* slot) { static_cast<T*>(slot)->~T(); }
template <class T> void ComponentConstruct(void* slot) { ::new (slot) T(); }
template <class T> void ComponentMove(void* destination, void* source) {
    ::new (destination) T(std::move(*static_cast<T*>(source)));
}
template <class T> void ComponentRelocate(void* destination, void* source) {
    T* from = static_cast<T*>(source);
    ::new (destination) T(std::move(*from));
    from->~T();
}
template <class T> void ComponentCopy(void* destination, const void* source) {
    ::new (destination) T(*static_cast<const T*>(source));
}
template <std::size_t N> void ComponentPlainMove(void* destination, void* source) {
    std::memcpy(destination, source, N);
}
template <std::size_t N> void ComponentPlainCopy(void* destination, const void* source) {
    std::memcpy(destination, source, N);
}
inline void ComponentNoDestroy(void*) {}
inline void ComponentNoConstruct(void*) {}
inline void ComponentNoMove(void*, void*) {}
inline void ComponentNoCopy(void*, const void*) {}

} // namespace Detail

// T's operations: a type without a destructor destroys with nothing, a plainly copyable type copies
// and moves with the same plain copy, a type without data (size 0) does nothing at all.
template <class T> ComponentTypeOps MakeComponentTypeOps() {
    ComponentTypeOps ops;
    if constexpr (std::is_empty_v<T>) {
        ops.destroy = &Detail::ComponentNoDestroy;
        ops.construct = &Detail::ComponentNoConstruct;
        ops.moveConstruct = &Detail::ComponentNoMove;
        ops.copyConstruct = &Detail::ComponentNoCopy;
        ops.relocate = &Detail::ComponentNoMove;
        ops.size = 0;
        ops.alignment = 1;
    } else {
        if constexpr (std::is_trivially_destructible_v<T>)
            ops.destroy = &Detail::ComponentNoDestroy;
        else
            ops.destroy = &Detail::ComponentDestroy<T>;
        ops.construct = &Detail::ComponentConstruct<T>;
        if constexpr (std::is_trivially_copyable_v<T>) {
            ops.moveConstruct = &Detail::ComponentPlainMove<sizeof(T)>;
            ops.copyConstruct = &Detail::ComponentPlainCopy<sizeof(T)>;
            ops.relocate = &Detail::ComponentPlainMove<sizeof(T)>;
        } else {
            ops.moveConstruct = &Detail::ComponentMove<T>;
            ops.copyConstruct = &Detail::ComponentCopy<T>;
            ops.relocate = &Detail::ComponentRelocate<T>;
        }
        ops.size = static_cast<std::uint32_t>(sizeof(T));
        ops.alignment = static_cast<std::uint32_t>(alignof(T));
    }
    return ops;
}

} // namespace Vant
