#pragma once

#include "vuz/vant/reflection/ComposedName.h"
#include "vuz/vant/reflection/SequenceAccessor.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace llvm {
template <typename T, unsigned N> class SmallVector;
} // namespace llvm

namespace Vant {

// Accessor of SmallVector<T, N>: a vector accessor over the small vector's own growth rule.
template <class T, unsigned N> class SmallVectorAccessor final : public SequenceAccessor<llvm::SmallVector<T, N>> {
public:
    // Registers the element's record in `registry` when it is missing.
    explicit SmallVectorAccessor(TypeRegistry& registry)
        : SequenceAccessor<llvm::SmallVector<T, N>>(registry.GetType<typename HeldType<T>::type>(), HeldType<T>::kKind,
                                                    "small vector index out of range") {}
};

} // namespace Vant
