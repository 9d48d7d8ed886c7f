#pragma once

#include <boost/unordered/unordered_set_fwd.hpp>

#include "vuz/vant/reflection/SetAccessorBase.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

// Accessor of UnorderedSet<T, H, Eq, A>. Positions follow the set's node chain, so every indexed
// call walks from the first node.
template <class T, class H, class Eq, class A>
class UnorderedSetAccessor final : public SetAccessorBase<boost::unordered_set<T, H, Eq, A>> {
public:
    // Registers the element's record in `registry` when it is missing.
    explicit UnorderedSetAccessor(TypeRegistry& registry)
        : SetAccessorBase<boost::unordered_set<T, H, Eq, A>>(registry.GetType<T>(),
                                                             "unordered set index out of range") {}
};

} // namespace Vant
