#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

template <class... Args> class Variant;

// Accessor of Variant<A...>: a container of the one value its active alternative holds, whose
// element type changes with the alternative. AppendNew picks the alternative by type record; a
// record that is none of them picks the first. A variant that holds nothing has no element.
template <class... A> class VariantAccessor final : public ContainerAccessor {
    using V = Variant<A...>;
    static constexpr std::size_t kCount = sizeof...(A);
    template <std::size_t I> using At = std::tuple_element_t<I, std::tuple<A...>>;

public:
    // Registers every alternative's record in `registry`, in declaration order, when missing.
    explicit VariantAccessor(TypeRegistry& registry)
        : ContainerAccessor(nullptr, PointerKind::None, false), m_alternatives{registry.GetType<A>()...},
          m_registry(&registry) {}

    std::uint64_t GetSize(void* container) override { return Get(container).IsEmpty() ? 0 : 1; }

    // The index is ignored. A variant that holds nothing throws std::out_of_range.
    void* GetElement(void* container, std::int32_t) override {
        V& variant = Get(container);
        if (variant.IsEmpty())
            ThrowIndexOutOfRange("variant holds no value");
        return Values(std::make_index_sequence<kCount>{})[variant.GetIndex() - 1](variant);
    }

    void Insert(void*, void*, const Type*) override {}

    void* AppendNew(void* container, const Type* type) override {
        int position = 0;
        for (std::size_t i = 0; i < kCount; ++i) {
            if (m_alternatives[i] == type) {
                position = static_cast<int>(i);
                break;
            }
        }
        return Get(container).template EmplaceDefault<0>(position);
    }

    void Erase(void*, std::int32_t) override {}
    void Clear(void*) override {}

    // The active alternative's record from the accessor's registry; null when nothing is held (or
    // no variant is given).
    Type* GetElementType(const void* container) override {
        if (!container)
            return nullptr;
        const V& variant = *static_cast<const V*>(container);
        if (variant.IsEmpty())
            return nullptr;
        return Types(std::make_index_sequence<kCount>{})[variant.GetIndex() - 1](*m_registry);
    }

    // Every alternative in declaration order, whatever the visitor answers; the last answer.
    bool ForEachElementType(ElementTypeVisitor visitor) override {
        bool result = false;
        for (Type* type : m_alternatives)
            result = visitor.function(visitor.context, type);
        return result;
    }

    bool IsVariant() const override { return true; }

private:
    using ValueFn = void* (*)(V&);
    // A failed registration here cannot be reported to the caller: it ends the process.
    using TypeFn = Type* (*)(TypeRegistry&) noexcept;

    template <std::size_t... I> static const ValueFn* Values(std::index_sequence<I...>) {
        static constexpr ValueFn kValues[] = {[](V& variant) -> void* { return variant.template GetIf<At<I>>(); }...};
        return kValues;
    }
    template <std::size_t... I> static const TypeFn* Types(std::index_sequence<I...>) {
        static constexpr TypeFn kTypes[] = {
            [](TypeRegistry& registry) noexcept -> Type* { return registry.GetType<At<I>>(); }...};
        return kTypes;
    }

    static V& Get(void* container) { return *static_cast<V*>(container); }

    Type* m_alternatives[kCount];
    TypeRegistry* m_registry;
};

} // namespace Vant
