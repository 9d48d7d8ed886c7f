#pragma once

#include <iterator>
#include <utility>

#include <boost/unordered/unordered_set_fwd.hpp>

#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/StandaloneElement.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

// Accessor of UnorderedSet<T, H, Eq, A>. Positions follow the set's node chain, so every indexed
// call walks from the first node. Insert keeps the element already present when an equal one is.
template <class T, class H, class Eq, class A> class UnorderedSetAccessor final : public ContainerAccessor {
    using Container = boost::unordered_set<T, H, Eq, A>;

public:
    // Registers the element's record in `registry` when it is missing.
    explicit UnorderedSetAccessor(TypeRegistry& registry)
        : ContainerAccessor(registry.GetType<T>(), PointerKind::None, false) {}

    std::uint64_t GetSize(void* container) override { return Get(container).size(); }

    void* GetElement(void* container, std::int32_t index) override {
        Container& c = Get(container);
        if (index < 0 || static_cast<std::uint64_t>(index) >= c.size())
            ThrowIndexOutOfRange("unordered set index out of range");
        return const_cast<T*>(&*std::next(c.begin(), index));
    }

    // Releases `element` whether or not it was filed. A null element (failed AppendNew) is ignored.
    void Insert(void* container, void* element, const Type*) override {
        if (!element)
            return;
        StandaloneElement<T> owned(static_cast<T*>(element));
        Get(container).insert(std::move(owned.Get()));
    }

    void* AppendNew(void*, const Type*) override { return StandaloneElement<T>::Create(); }

    void Erase(void* container, std::int32_t index) override {
        Container& c = Get(container);
        if (index < 0 || static_cast<std::uint64_t>(index) >= c.size())
            return;
        c.erase(std::next(c.begin(), index));
    }

    // Keeps the bucket array.
    void Clear(void* container) override { Get(container).clear(); }

private:
    static Container& Get(void* container) { return *static_cast<Container*>(container); }
};

} // namespace Vant
