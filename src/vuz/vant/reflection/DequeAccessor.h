#pragma once

#include <cstddef>

#include <boost/container/container_fwd.hpp>

#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

// Accessor of Deque<T, A>: new elements go in place at the back; an index is reached through the
// block map in constant time.
template <class T, class A> class DequeAccessor final : public ContainerAccessor {
    using Container = boost::container::deque<T, A, void>;

public:
    // Registers the element's record in `registry` when it is missing.
    explicit DequeAccessor(TypeRegistry& registry)
        : ContainerAccessor(registry.GetType<T>(), PointerKind::None, false) {}

    std::uint64_t GetSize(void* container) override { return Get(container).size(); }

    void* GetElement(void* container, std::int32_t index) override {
        Container& c = Get(container);
        if (index < 0 || static_cast<std::uint64_t>(index) >= c.size())
            ThrowIndexOutOfRange("deque index out of range");
        return &c[static_cast<std::size_t>(index)];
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
