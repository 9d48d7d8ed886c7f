#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "vuz/vant/reflection/ComposedName.h"
#include "vuz/vant/reflection/LifecycleOps.h"
#include "vuz/vant/reflection/Type.h"

namespace Vant {

// Stands for the entry of every map from K to V: its record ("Pair_K_V") describes the standalone
// std::pair<K, V> that map accessors hand out. The record is shared by all map kinds over K and V;
// the first map built over them gives it its "key" and "value" fields and its true size.
template <class K, class V> struct map_pair_type_registrar { using Entry = std::pair<K, V>; };

template <class K, class V> struct TypeName<map_pair_type_registrar<K, V>> : MapEntryName<K, V> {};

namespace Lifecycle {

// The record is built for the empty registrar (size and alignment 1) but constructs and destroys
// the whole entry pair; copying or moving one entry record value means nothing.
template <class K, class V> struct Ops<map_pair_type_registrar<K, V>> {
    using Registrar = map_pair_type_registrar<K, V>;
    using Entry = typename Registrar::Entry;
    static constexpr bool kDefault = true;

    static constexpr ConstructFn GetConstruct() { return &Construct<Entry>; }
    static constexpr CopyConstructFn GetCopyConstruct() { return &NoOpCopy; }
    static constexpr MoveConstructFn GetMoveConstruct() { return &NoOpMove; }
    static constexpr DestroyFn GetDestroy() { return &Destroy<Entry>; }
    static constexpr MakeSharedFn GetMakeShared() { return &MakeShared<Entry, &Destroy<Entry>>; }
    static constexpr MakeUniqueFn GetMakeUnique() { return &MakeUnique; }
};

} // namespace Lifecycle

namespace Detail {

// The record a map-entry field uses for M: an enumeration is described by its underlying integer.
template <class M>
using MapEntryMember =
    typename std::conditional_t<std::is_enum_v<M>, std::underlying_type<M>, std::type_identity<M>>::type;

} // namespace Detail

// Gives the entry record of maps from K to V its two fields and the size of the entry pair. A
// second call finds both fields in place and changes nothing.
template <class K, class V> void CompleteMapEntryType(Type& entry) {
    using Entry = std::pair<K, V>;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    constexpr std::size_t kValueOffset = offsetof(Entry, second);
#pragma GCC diagnostic pop
    entry.AddField<Detail::MapEntryMember<K>>("key", 0);
    Field& value = entry.AddField<Detail::MapEntryMember<V>>("value", static_cast<std::int32_t>(kValueOffset));
    // A plain pointer says nothing a file could restore.
    if constexpr (HeldType<V>::kKind == PointerKind::Raw)
        value.AddFlags(FieldFlags::NotSerialized);
    entry.SetSize(sizeof(Entry));
}

} // namespace Vant
