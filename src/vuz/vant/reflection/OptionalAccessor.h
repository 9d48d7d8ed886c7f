#pragma once

#include <boost/optional/optional_fwd.hpp>

#include "vuz/vant/reflection/ComposedName.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/reflection/ValueAccessor.h"

namespace Vant {

// Accessor of Optional<T>: a container of zero or one element. Readers fill it through AppendNew
// alone; Insert, Erase and Clear leave it as it is, so an engaged optional stays engaged.
template <class T> class OptionalAccessor final : public ValueAccessor {
    using O = boost::optional<T>;

public:
    // Registers the value's record in `registry` when it is missing.
    explicit OptionalAccessor(TypeRegistry& registry)
        : ValueAccessor(registry.GetType<typename HeldType<T>::type>(), HeldType<T>::kKind, false) {}

    std::uint64_t GetSize(void* container) override { return Get(container) ? 1 : 0; }

    // The index is ignored. An empty optional throws boost::bad_optional_access.
    void* GetElement(void* container, std::int32_t) override { return &Get(container).value(); }

    // Holds a default value afterwards, engaged or not before.
    void* AppendNew(void* container, const Type*) override {
        O& optional = Get(container);
        if (optional)
            *optional = T();
        else
            optional.emplace();
        return &*optional;
    }

private:
    static O& Get(void* container) { return *static_cast<O*>(container); }
};

} // namespace Vant
