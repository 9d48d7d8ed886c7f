#pragma once

#include "vuz/vant/reflection/ComposedName.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace llvm {
template <typename T, unsigned N> class SmallVector;
} // namespace llvm

namespace Vant {

// Accessor of SmallVector<T, N>: a vector accessor over the small vector's own growth rule.
template <class T, unsigned N> class SmallVectorAccessor final : public ContainerAccessor {
    using Container = llvm::SmallVector<T, N>;

public:
    // Registers the element's record in `registry` when it is missing.
    explicit SmallVectorAccessor(TypeRegistry& registry)
        : ContainerAccessor(registry.GetType<typename HeldType<T>::type>(), HeldType<T>::kKind, false) {}

    std::uint64_t GetSize(void* container) override { return Get(container).size(); }

    // Checked like the vector's: an out-of-range index would read past the buffer.
    void* GetElement(void* container, std::int32_t index) override {
        Container& c = Get(container);
        if (index < 0 || static_cast<std::uint64_t>(index) >= c.size())
            ThrowIndexOutOfRange("small vector index out of range");
        return c.data() + index;
    }

    void Insert(void*, void*, const Type*) override {}

    void* AppendNew(void* container, const Type*) override {
        Container& c = Get(container);
        c.emplace_back();
        return &c.back();
    }

    void Erase(void* container, std::int32_t index) override {
        Container& c = Get(container);
        if (index < 0 || static_cast<std::uint64_t>(index) >= c.size())
            return;
        c.erase(c.begin() + index);
    }

    void Clear(void* container) override { Get(container).clear(); }

private:
    static Container& Get(void* container) { return *static_cast<Container*>(container); }
};

} // namespace Vant
