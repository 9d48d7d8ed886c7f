#pragma once

#include <boost/container/container_fwd.hpp>

#include "vuz/vant/reflection/SequenceAccessor.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

// Accessor of Deque<T, A>: new elements go in place at the back; an index is reached through the
// block map in constant time.
template <class T, class A> class DequeAccessor final : public SequenceAccessor<boost::container::deque<T, A, void>> {
public:
    // Registers the element's record in `registry` when it is missing.
    explicit DequeAccessor(TypeRegistry& registry)
        : SequenceAccessor<boost::container::deque<T, A, void>>(registry.GetType<T>(), PointerKind::None,
                                                                "deque index out of range") {}

    // A deque that never held anything has no block map; clearing it would use a null map.
    void Clear(void* container) override {
        ElementCursor::NoteChange();
        auto& deque = *static_cast<boost::container::deque<T, A, void>*>(container);
        if (!deque.empty())
            deque.clear();
    }
};

} // namespace Vant
