#pragma once

#include <iterator>
#include <utility>

#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/StandaloneElement.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

// Accessor of an ordered set (Set or FlatSet). AppendNew hands out a standalone element that
// Insert files, keeping the element already present when an equivalent one is.
template <class Container> class SetAccessor final : public ContainerAccessor {
    using T = typename Container::value_type;

public:
    // Registers the element's record in `registry` when it is missing.
    explicit SetAccessor(TypeRegistry& registry) : ContainerAccessor(registry.GetType<T>(), PointerKind::None, false) {}

    std::uint64_t GetSize(void* container) override { return Get(container).size(); }

    // A tree set walks from the first element on every call.
    void* GetElement(void* container, std::int32_t index) override {
        Container& c = Get(container);
        if (index < 0 || static_cast<std::uint64_t>(index) >= c.size())
            ThrowIndexOutOfRange("set index out of range");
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

    void Clear(void* container) override { Get(container).clear(); }

private:
    static Container& Get(void* container) { return *static_cast<Container*>(container); }
};

} // namespace Vant
