#pragma once

// The builder steps of the map, optional, variant and plain-pair records. Included at the end of
// ContainerTypeHooks.h, after the accessor installation they share.

#include <utility>

#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/ContainerTypeHooks.h"
#include "vuz/vant/reflection/MapAccessor.h"
#include "vuz/vant/reflection/MapPairTypeRegistrar.h"
#include "vuz/vant/reflection/OptionalAccessor.h"
#include "vuz/vant/reflection/PlainPairSerializer.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/VariantAccessor.h"

namespace Vant {
namespace Detail {

// The accessor's element type is the entry record, which this map completes (the first map over
// the same key and value types does; later ones find it complete).
template <class M> void InstallMapAccessor(Type& type, TypeRegistry& registry) {
    using Key = std::remove_const_t<typename M::key_type>;
    InstallAccessor<MapAccessor<M>>(type, registry);
    CompleteMapEntryType<Key, typename M::mapped_type>(*type.GetAccessor()->GetElementType(nullptr));
}

} // namespace Detail

template <class K, class V, class C, class A> struct TypeBuildHooks<FlatMap<K, V, C, A>> {
    static void Extend(Type& type, TypeRegistry& registry) {
        Detail::InstallMapAccessor<FlatMap<K, V, C, A>>(type, registry);
    }
};

template <class K, class V, class C, class A> struct TypeBuildHooks<boost::container::map<K, V, C, A, void>> {
    static void Extend(Type& type, TypeRegistry& registry) {
        Detail::InstallMapAccessor<boost::container::map<K, V, C, A, void>>(type, registry);
    }
};

template <class K, class V, class H, class Eq, class A> struct TypeBuildHooks<UnorderedMap<K, V, H, Eq, A>> {
    static void Extend(Type& type, TypeRegistry& registry) {
        Detail::InstallMapAccessor<UnorderedMap<K, V, H, Eq, A>>(type, registry);
    }
};

template <class T> struct TypeBuildHooks<boost::optional<T>> {
    static void Extend(Type& type, TypeRegistry& registry) {
        Detail::InstallAccessor<OptionalAccessor<T>>(type, registry);
    }
};

template <class... A> struct TypeBuildHooks<Variant<A...>> {
    static void Extend(Type& type, TypeRegistry& registry) {
        Detail::InstallAccessor<VariantAccessor<A...>>(type, registry);
    }
};

template <class A, class B> struct TypeBuildHooks<std::pair<A, B>> {
    static void Extend(Type& type, TypeRegistry&) { type.SetCustomSerializer(&SerializePlainPair<A, B>); }
};

} // namespace Vant
