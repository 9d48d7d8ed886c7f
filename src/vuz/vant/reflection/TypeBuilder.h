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
    static void Extend(Type&, TypeRegistry&) {}
};

namespace Detail {

// The three string types stay single values.
constexpr bool IsLeafStringHash(TypeHash hash) {
    return hash == MakeTypeHash("String") || hash == MakeTypeHash("NarrowString") || hash == MakeTypeHash("IdString");
}

template <class E> PrimitiveValue ConvertEnumValue(std::int64_t value) {
    return PrimitiveValue(static_cast<std::underlying_type_t<E>>(value));
}

} // namespace Detail

template <class X>
Type::Type(TypeRegistry& registry, TypeTag<X>)
    : Type(&registry, GetStaticTypeName<X>(), TypeHashOf<X>(), sizeof(X), Lifecycle::Ops<X>::GetConstruct(),
           Lifecycle::Ops<X>::GetMakeShared(), Lifecycle::Ops<X>::GetDestroy()) {
    using Ops = Lifecycle::Ops<X>;
    m_copyConstruct = Ops::GetCopyConstruct();
    m_makeUnique = Ops::GetMakeUnique();
    m_moveConstruct = Ops::GetMoveConstruct();
    m_alignment = alignof(X);

    std::uint8_t traits = Ops::kDefault ? TraitBits::DefaultConstructible : 0;
    if constexpr (std::is_polymorphic_v<X>)
        traits |= TraitBits::HasVTable;
    if constexpr (std::is_enum_v<X>) {
        using Underlying = std::underlying_type_t<X>;
        traits |= TraitBits::Enumeration;
        if constexpr (requires { EnumEntries<X>::kEntries; }) {
            m_enumInfo.SetUnderlyingType(registry.GetType<Underlying>());
            m_enumInfo.SetConverter(&Detail::ConvertEnumValue<X>);
            for (const EnumEntry& entry : EnumEntries<X>::kEntries) {
                Underlying value = static_cast<Underlying>(entry.value);
                m_enumInfo.AddValue(UtfString(entry.name), &value);
            }
        }
    }
    m_traits = traits;

    if constexpr (std::is_class_v<X>) {
        if (!Detail::IsLeafStringHash(m_hash))
            m_flags |= TypeFlags::Composite;
    }
    if constexpr (std::is_base_of_v<SelfAwareType, X>)
        m_flags |= TypeFlags::SelfAware;

    TypeBuildHooks<X>::Extend(*this, registry);
}

template <class T> Type* TypeRegistry::GetType() {
    using X = std::remove_cv_t<T>;
    constexpr TypeHash hash = TypeHashOf<X>();
    if (Type* found = FindType(hash)) {
        RefreshTypeFlags(*found);
        return found;
    }
    Type built(*this, TypeTag<X>{});
    return GetOrRegister(built);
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
