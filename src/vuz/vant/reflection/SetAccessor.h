#pragma once

#include "vuz/vant/reflection/SetAccessorBase.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

// Accessor of an ordered set (Set or FlatSet). A tree set walks from the first element on every
// indexed call.
template <class Container> class SetAccessor final : public SetAccessorBase<Container> {
public:
    // Registers the element's record in `registry` when it is missing.
    explicit SetAccessor(TypeRegistry& registry)
        : SetAccessorBase<Container>(registry.GetType<typename Container::value_type>(), "set index out of range") {}
};

} // namespace Vant
