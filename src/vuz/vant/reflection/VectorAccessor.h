#pragma once

#include <boost/container/container_fwd.hpp>

#include "vuz/vant/reflection/ComposedName.h"
#include "vuz/vant/reflection/SequenceAccessor.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

// Accessor of Vector<T, A>. New elements are built in place by T's own value initialisation.
template <class T, class A> class VectorAccessor final : public SequenceAccessor<boost::container::vector<T, A, void>> {
public:
    // Registers the element's record in `registry` when it is missing.
    explicit VectorAccessor(TypeRegistry& registry)
        : SequenceAccessor<boost::container::vector<T, A, void>>(registry.GetType<typename HeldType<T>::type>(),
                                                                 HeldType<T>::kKind, "vector::at out of range") {}
};

} // namespace Vant
