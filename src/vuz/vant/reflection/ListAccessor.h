#pragma once

#include <boost/container/container_fwd.hpp>

#include "vuz/vant/reflection/SequenceAccessor.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

// Accessor of List<T, A>: new elements go in place at the back; every indexed call walks from the
// front.
template <class T, class A> class ListAccessor final : public SequenceAccessor<boost::container::list<T, A>> {
public:
    // Registers the element's record in `registry` when it is missing.
    explicit ListAccessor(TypeRegistry& registry)
        : SequenceAccessor<boost::container::list<T, A>>(registry.GetType<T>(), PointerKind::None,
                                                         "list index out of range") {}
};

} // namespace Vant
