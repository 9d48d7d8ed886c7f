#pragma once

#include <utility>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeName.h"

namespace Vant {

// What a member or element of type M holds, and how.
template <class M> struct HeldType {
    using type = M;
    static constexpr PointerKind kKind = PointerKind::None;
};
template <class T> struct HeldType<T*> {
    using type = T;
    static constexpr PointerKind kKind = PointerKind::Raw;
};
template <class T> struct HeldType<SharedPtr<T>> {
    using type = T;
    static constexpr PointerKind kKind = PointerKind::Shared;
};
template <class T> struct HeldType<UniquePtr<T>> {
    using type = T;
    static constexpr PointerKind kKind = PointerKind::Unique;
};

// The piece a template argument contributes to a composed name: its name, followed by the
// holding digit (1 raw, 2 shared, 4 owning) when held through a pointer.
template <class M, PointerKind = HeldType<M>::kKind> struct ArgName : TypeName<M> {};
template <class M> struct ArgName<M, PointerKind::Raw> : Join<TypeName<typename HeldType<M>::type>, Lit<"1">> {};
template <class M> struct ArgName<M, PointerKind::Shared> : Join<TypeName<typename HeldType<M>::type>, Lit<"2">> {};
template <class M> struct ArgName<M, PointerKind::Unique> : Join<TypeName<typename HeldType<M>::type>, Lit<"4">> {};

// "Vector_String", "Map_StringGuiDef2": the template's name, an underscore, the arguments run
// together. The prefix carries the underscore.
template <FixedString Prefix, class... Args> struct TemplateName : Join<Lit<Prefix>, ArgName<Args>...> {};

// The entry record of a map: key and value separated ("Pair_String_String").
template <class K, class V> struct MapEntryName : Join<Lit<"Pair_">, ArgName<K>, Lit<"_">, ArgName<V>> {};

// A plain pair: "Pair_StringString".
template <class A, class B> struct TypeName<std::pair<A, B>> : TemplateName<"Pair_", A, B> {};

} // namespace Vant
