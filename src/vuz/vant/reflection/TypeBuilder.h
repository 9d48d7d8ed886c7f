#pragma once

// The builders of type records and the templates that register types on first use. Only
// registration code includes this header; everything else reads records through Type.h.

#include <cstdint>
#include <type_traits>

#include "vuz/vant/reflection/ComposedName.h"
#include "vuz/vant/reflection/LifecycleOps.h"
#include "vuz/vant/reflection/PrimitiveValue.h"
#include "vuz/vant/reflection/SelfAwareType.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

// The static entry table of an enumeration, in declaration order. Specialise with
//   static constexpr EnumEntry kEntries[] = {{0, "First"}, ...};
// Enumerations without one are reflected without names.
struct EnumEntry {
    std::int64_t value;
    const char* name;
};
template <class E> struct EnumEntries {};

// Extra steps for a kind of type (accessors of containers, serializers of pairs): specialise and
// give a static Extend(Type&, TypeRegistry&).
template <class X, class = void> struct TypeBuildHooks {
    // Types without steps of their own build from their description alone.
    static constexpr bool kNone = true;
    static void Extend(Type&, TypeRegistry&) {}
};

namespace Detail {

// The three string types stay single values.
constexpr bool IsLeafStringHash(TypeHash hash) {
    return hash == MakeTypeHash("String") || hash == MakeTypeHash("NarrowString") || hash == MakeTypeHash("IdString");
}

template <class X>
concept HasEnumEntries = std::is_enum_v<X> && requires {
    EnumEntries<X>::kEntries;
};

template <class X>
concept HasBuildSteps = HasEnumEntries<X> || !requires {
    TypeBuildHooks<X>::kNone;
};

template <class E> PrimitiveValue ConvertEnumValue(std::int64_t value) {
    return PrimitiveValue(static_cast<std::underlying_type_t<E>>(value));
}

// Everything the builder of X knows at compile time: the record is filled from this constant by
// one shared constructor.
template <class X> constexpr TypeDescription DescribeType() {
    using Ops = Lifecycle::Ops<X>;
    std::uint8_t traits = Ops::kDefault ? TraitBits::DefaultConstructible : 0;
    if constexpr (std::is_polymorphic_v<X>)
        traits |= TraitBits::HasVTable;
    if constexpr (std::is_enum_v<X>)
        traits |= TraitBits::Enumeration;
    std::uint32_t flags = 0;
    if constexpr (std::is_class_v<X>) {
        if (!IsLeafStringHash(TypeHashOf<X>()))
            flags |= TypeFlags::Composite;
    }
    if constexpr (std::is_base_of_v<SelfAwareType, X>)
        flags |= TypeFlags::SelfAware;
    return TypeDescription{GetStaticTypeName<X>(),
                           TypeHashOf<X>(),
                           sizeof(X),
                           alignof(X),
                           Ops::GetConstruct(),
                           Ops::GetCopyConstruct(),
                           Ops::GetMoveConstruct(),
                           Ops::GetDestroy(),
                           Ops::GetMakeShared(),
                           Ops::GetMakeUnique(),
                           flags,
                           traits};
}

template <class X> inline constexpr TypeDescription kTypeDescription = DescribeType<X>();

template <class E> void AddEnumEntries(Type& type, TypeRegistry& registry) {
    using Underlying = std::underlying_type_t<E>;
    EnumInfo& info = type.GetEnumInfo();
    info.SetUnderlyingType(registry.GetType<Underlying>());
    info.SetConverter(&ConvertEnumValue<E>);
    for (const EnumEntry& entry : EnumEntries<E>::kEntries) {
        Underlying value = static_cast<Underlying>(entry.value);
        info.AddValue(UtfString(entry.name), &value);
    }
}

// The steps after the description: enumeration names, then the kind's own hooks.
template <class X> void ExtendType(Type& type, TypeRegistry& registry) {
    if constexpr (HasEnumEntries<X>)
        AddEnumEntries<X>(type, registry);
    TypeBuildHooks<X>::Extend(type, registry);
}

template <class X> constexpr TypeExtendFn ExtendOf() {
    if constexpr (HasBuildSteps<X>)
        return &ExtendType<X>;
    else
        return nullptr;
}

} // namespace Detail

template <class X> Type::Type(TypeRegistry& registry, TypeTag<X>) : Type(registry, Detail::kTypeDescription<X>) {
    if constexpr (Detail::HasBuildSteps<X>)
        Detail::ExtendType<X>(*this, registry);
}

template <class T> Type* TypeRegistry::GetType() {
    using X = std::remove_cv_t<T>;
    return GetOrBuild(Detail::kTypeDescription<X>, Detail::ExtendOf<X>());
}

template <class M> Field& Type::AddField(const char* name, std::int32_t offset) {
    using Held = HeldType<M>;
    Type* type = m_registry->GetType<typename Held::type>();
    return AddField(name, type, offset, Held::kKind);
}

template <class B> Type* Type::AddBase() {
    m_registry->GetType<B>();
    return AddBase(TypeHashOf<B>());
}

} // namespace Vant

// Accessors of the container records.
#include "vuz/vant/reflection/ContainerTypeHooks.h"
