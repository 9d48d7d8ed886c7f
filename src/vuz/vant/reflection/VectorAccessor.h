#pragma once

#include <boost/container/container_fwd.hpp>

#include "vuz/vant/reflection/ComposedName.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

// Accessor of Vector<T, A>. New elements are built in place by T's own value initialisation.
template <class T, class A> class VectorAccessor final : public ContainerAccessor {
    using Container = boost::container::vector<T, A, void>;

public:
    // Registers the element's record in `registry` when it is missing.
    explicit VectorAccessor(TypeRegistry& registry)
        : ContainerAccessor(registry.GetType<typename HeldType<T>::type>(), HeldType<T>::kKind, false) {}

    std::uint64_t GetSize(void* container) override { return Get(container).size(); }

    void* GetElement(void* container, std::int32_t index) override {
        Container& c = Get(container);
        // Sign-widened, so a negative index is out of range too.
        if (static_cast<std::uint64_t>(static_cast<std::int64_t>(index)) >= c.size())
            ThrowIndexOutOfRange("vector::at out of range");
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
