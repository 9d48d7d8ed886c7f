#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/reflection/ValueAccessor.h"

namespace Vant {

template <class... Args> class Variant;

// The part of the variant accessor that does not depend on the alternatives, over the table of
// their records in declaration order.
class VariantAccessorBase : public ValueAccessor {
public:
    // Every alternative in declaration order, whatever the visitor answers; the last answer.
    bool ForEachElementType(ElementTypeVisitor visitor) override;
    bool IsVariant() const override;

protected:
    VariantAccessorBase(Type* const* alternatives, std::size_t count)
        : ValueAccessor(nullptr, PointerKind::None, false), m_alternatives(alternatives), m_count(count) {}

    // The position of `type` among the alternatives; the first when it is none of them.
    int FindAlternative(const Type* type) const;
    // The record of the alternative at `index` (1-based, as the variant counts); null for 0.
    Type* GetAlternative(int index) const { return index == 0 ? nullptr : m_alternatives[index - 1]; }

private:
    Type* const* m_alternatives;
    std::size_t m_count;
};

// Accessor of Variant<A...>: a container of the one value its active alternative holds, whose
// element type changes with the alternative. AppendNew picks the alternative by type record; a
// record that is none of them picks the first. A variant that holds nothing has no element.
template <class... A> class VariantAccessor final : public VariantAccessorBase {
    using V = Variant<A...>;
    static constexpr std::size_t kCount = sizeof...(A);
    template <std::size_t I> using At = std::tuple_element_t<I, std::tuple<A...>>;

public:
    // Registers every alternative's record in `registry`, in declaration order, when missing.
    explicit VariantAccessor(TypeRegistry& registry)
        : VariantAccessorBase(m_types, kCount), m_types{registry.GetType<A>()...} {}

    std::uint64_t GetSize(void* container) override { return Get(container).IsEmpty() ? 0 : 1; }

    // The index is ignored. A variant that holds nothing throws std::out_of_range.
    void* GetElement(void* container, std::int32_t) override {
        V& variant = Get(container);
        if (variant.IsEmpty())
            ThrowIndexOutOfRange("variant holds no value");
        return Values(std::make_index_sequence<kCount>{})[variant.GetIndex() - 1](variant);
    }

    void* AppendNew(void* container, const Type* type) override {
        return Get(container).template EmplaceDefault<0>(FindAlternative(type));
    }

    // The active alternative's record, registered in the accessor's registry when it was built;
    // null when nothing is held (or no variant is given).
    Type* GetElementType(const void* container) override {
        return container ? GetAlternative(static_cast<const V*>(container)->GetIndex()) : nullptr;
    }

private:
    using ValueFn = void* (*)(V&);

    template <std::size_t... I> static const ValueFn* Values(std::index_sequence<I...>) {
        static constexpr ValueFn kValues[] = {[](V& variant) -> void* { return variant.template GetIf<At<I>>(); }...};
        return kValues;
    }

    static V& Get(void* container) { return *static_cast<V*>(container); }

    Type* m_types[kCount];
};

} // namespace Vant
