#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "vuz/vant/base/Errors.h"

namespace Vant {

// Tagged union. The index word comes first: 0 means no value, k (1..n) the k-th alternative.
// Copying, moving and assigning follow the active alternative.
template <class... Args> class Variant {
    static_assert(sizeof...(Args) > 0, "a variant needs at least one alternative");
    static constexpr int kCount = static_cast<int>(sizeof...(Args));

    template <class T, class First, class... Rest> static constexpr int IndexOfImpl() {
        if constexpr (std::is_same_v<T, First>)
            return 0;
        else if constexpr (sizeof...(Rest) == 0)
            return -1;
        else {
            constexpr int next = IndexOfImpl<T, Rest...>();
            return next < 0 ? -1 : next + 1;
        }
    }

    template <int I> using At = std::tuple_element_t<I, std::tuple<Args...>>;

public:
    // Zero-based position of T among the alternatives, -1 when T is none of them.
    template <class T> static constexpr int IndexOf = IndexOfImpl<T, Args...>();

    Variant() noexcept = default;

    template <class T, class D = std::decay_t<T>, std::enable_if_t<(IndexOf<D> >= 0), int> = 0> Variant(T&& value) {
        new (m_storage) D(std::forward<T>(value));
        m_index = IndexOf<D> + 1;
    }

    Variant(const Variant& other) { CopyFrom(other); }
    Variant(Variant&& other) noexcept(std::conjunction_v<std::is_nothrow_move_constructible<Args>...>) {
        MoveFrom(std::move(other));
    }
    ~Variant() { Reset(); }

    Variant& operator=(const Variant& other) {
        if (this == &other)
            return *this;
        if (m_index != 0 && m_index == other.m_index) {
            VisitPair<true>(other);
            return *this;
        }
        Reset();
        CopyFrom(other);
        return *this;
    }

    Variant& operator=(Variant&& other) noexcept(
        std::conjunction_v<std::is_nothrow_move_constructible<Args>..., std::is_nothrow_move_assignable<Args>...>) {
        if (this == &other)
            return *this;
        if (m_index != 0 && m_index == other.m_index) {
            VisitPair<false>(other);
            return *this;
        }
        Reset();
        MoveFrom(std::move(other));
        return *this;
    }

    template <class T, class D = std::decay_t<T>, std::enable_if_t<(IndexOf<D> >= 0), int> = 0>
    Variant& operator=(T&& value) {
        if (m_index == IndexOf<D> + 1) {
            *reinterpret_cast<D*>(m_storage) = std::forward<T>(value);
        } else {
            Reset();
            new (m_storage) D(std::forward<T>(value));
            m_index = IndexOf<D> + 1;
        }
        return *this;
    }

    // 0 when empty, otherwise the one-based number of the active alternative.
    int GetIndex() const noexcept { return m_index; }
    bool IsEmpty() const noexcept { return m_index == 0; }

    template <class T> bool Is() const noexcept { return m_index == IndexOf<T> + 1; }

    template <class T> T* GetIf() noexcept { return Is<T>() ? std::launder(reinterpret_cast<T*>(m_storage)) : nullptr; }
    template <class T> const T* GetIf() const noexcept {
        return Is<T>() ? std::launder(reinterpret_cast<const T*>(m_storage)) : nullptr;
    }

    // Destroys the held value and constructs a T from the arguments.
    template <class T, class... CtorArgs> T& Emplace(CtorArgs&&... args) {
        static_assert(IndexOf<T> >= 0, "not an alternative of this variant");
        Reset();
        T* value = new (m_storage) T(std::forward<CtorArgs>(args)...);
        m_index = IndexOf<T> + 1;
        return *value;
    }

    // Destroys the held value and default-constructs the alternative at the zero-based index,
    // returning its address. The walk over the alternatives starts at First; an index outside
    // [First, count) ends the process.
    template <int First = 0> void* EmplaceDefault(int index) { return EmplaceWalk<First>(index); }

    void Reset() noexcept {
        if (m_index == 0)
            return;
        DestroyAt(std::make_index_sequence<sizeof...(Args)>{});
        m_index = 0;
    }

private:
    template <int Index> void* EmplaceWalk(int index) {
        if constexpr (Index >= kCount) {
            return nullptr;
        } else {
            if (!(static_cast<unsigned>(index) < sizeof...(Args)))
                Abort("index < sizeof...( Args )", "vuz/vant/compat/Variant:145");
            if (!(index >= (int)Index))
                Abort("index >= (int)Index", "vuz/vant/compat/Variant:150");
            if (index == Index) {
                Reset();
                void* value = new (m_storage) At<Index>();
                m_index = Index + 1;
                return value;
            }
            return EmplaceWalk<Index + 1>(index);
        }
    }

    template <std::size_t... I> void DestroyAt(std::index_sequence<I...>) noexcept {
        ((m_index == static_cast<int>(I) + 1 ? (std::launder(reinterpret_cast<At<I>*>(m_storage))->~At<I>(), 0) : 0),
         ...);
    }

    void CopyFrom(const Variant& other) { CopyAt(other, std::make_index_sequence<sizeof...(Args)>{}); }
    template <std::size_t... I> void CopyAt(const Variant& other, std::index_sequence<I...>) {
        ((other.m_index == static_cast<int>(I) + 1
              ? (new (m_storage) At<I>(*std::launder(reinterpret_cast<const At<I>*>(other.m_storage))), 0)
              : 0),
         ...);
        m_index = other.m_index;
    }

    void MoveFrom(Variant&& other) { MoveAt(std::move(other), std::make_index_sequence<sizeof...(Args)>{}); }
    template <std::size_t... I> void MoveAt(Variant&& other, std::index_sequence<I...>) {
        ((other.m_index == static_cast<int>(I) + 1
              ? (new (m_storage) At<I>(std::move(*std::launder(reinterpret_cast<At<I>*>(other.m_storage)))), 0)
              : 0),
         ...);
        m_index = other.m_index;
    }

    // Same alternative on both sides: assign value to value.
    template <bool Copy, class Other> void VisitPair(Other& other) {
        AssignAt<Copy>(other, std::make_index_sequence<sizeof...(Args)>{});
    }
    template <bool Copy, class Other, std::size_t... I> void AssignAt(Other& other, std::index_sequence<I...>) {
        auto assign = [&](auto tag) {
            using T = At<decltype(tag)::value>;
            T& target = *std::launder(reinterpret_cast<T*>(m_storage));
            if constexpr (Copy)
                target = *std::launder(reinterpret_cast<const T*>(other.m_storage));
            else
                target = std::move(*std::launder(reinterpret_cast<T*>(other.m_storage)));
        };
        ((m_index == static_cast<int>(I) + 1 ? (assign(std::integral_constant<std::size_t, I>{}), 0) : 0), ...);
    }

    std::int32_t m_index = 0;
    alignas(Args...) unsigned char m_storage[std::max({sizeof(Args)...})];
};

} // namespace Vant
