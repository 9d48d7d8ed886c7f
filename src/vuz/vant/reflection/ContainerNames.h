#pragma once

// Reflected names of the engine containers: the container's name, an underscore and its
// arguments run together; a small vector puts its inline count first ("SmallVector_4uint").

#include <boost/container/container_fwd.hpp>
#include <boost/optional/optional_fwd.hpp>
#include <boost/unordered/unordered_map_fwd.hpp>
#include <boost/unordered/unordered_set_fwd.hpp>

#include "vuz/vant/reflection/ComposedName.h"

namespace llvm {
template <typename T, unsigned N> class SmallVector;
} // namespace llvm

namespace Vant {

template <class K, class V, class Compare, class A> class FlatMap;
template <class K, class V, class H, class Eq, class A> class UnorderedMap;
template <class... Args> class Variant;
template <class... Events> class EventObserver;
template <class T> class ResourceHandle;
template <class T> class NullOnCopyPointer;

// Decimal digits of a number, as a name piece.
template <unsigned long long N> struct NumberName {
    static constexpr std::size_t kLength = [] {
        std::size_t length = 1;
        for (unsigned long long n = N; n >= 10; n /= 10)
            ++length;
        return length;
    }();
    static constexpr StaticName<kLength> value = [] {
        StaticName<kLength> out{};
        unsigned long long n = N;
        for (std::size_t i = kLength; i-- > 0; n /= 10)
            out.text[i] = static_cast<char>('0' + n % 10);
        return out;
    }();
    static constexpr std::string_view View() { return std::string_view(value.text, kLength); }
};

template <class T, class A> struct TypeName<boost::container::vector<T, A, void>> : TemplateName<"Vector_", T> {};
template <class T, class A> struct TypeName<boost::container::deque<T, A, void>> : TemplateName<"Deque_", T> {};
template <class T, class A> struct TypeName<boost::container::list<T, A>> : TemplateName<"List_", T> {};
template <class T, class C, class A> struct TypeName<boost::container::set<T, C, A, void>> : TemplateName<"Set_", T> {};
template <class T, class C, class A>
struct TypeName<boost::container::flat_set<T, C, A>> : TemplateName<"FlatSet_", T> {};
template <class T, class H, class Eq, class A>
struct TypeName<boost::unordered_set<T, H, Eq, A>> : TemplateName<"UnorderedSet_", T> {};
template <class T> struct TypeName<boost::optional<T>> : TemplateName<"Optional_", T> {};
template <class K, class V, class C, class A>
struct TypeName<boost::container::map<K, V, C, A, void>> : TemplateName<"Map_", K, V> {};
template <class K, class V, class C, class A> struct TypeName<FlatMap<K, V, C, A>> : TemplateName<"FlatMap_", K, V> {};
template <class K, class V, class H, class Eq, class A>
struct TypeName<UnorderedMap<K, V, H, Eq, A>> : TemplateName<"UnorderedMap_", K, V> {};
template <class... Args> struct TypeName<Variant<Args...>> : TemplateName<"Variant_", Args...> {};
template <class T, unsigned N>
struct TypeName<llvm::SmallVector<T, N>> : Join<Lit<"SmallVector_">, NumberName<N>, ArgName<T>> {};

// Composite names of records without an accessor.
template <class... Events> struct TypeName<EventObserver<Events...>> : TemplateName<"EventObserver_", Events...> {};
template <class T> struct TypeName<ResourceHandle<T>> : TemplateName<"ResourceHandle_", T> {};
template <class T> struct TypeName<NullOnCopyPointer<T>> : TemplateName<"NullOnCopyPointer_", T> {};

} // namespace Vant
