#pragma once

#include <llvm/ADT/SmallVector.h>

namespace Vant {

// LLVM's small vector under the engine's name: N inline elements, then a C-heap buffer that grows to
// max(2 * capacity + 1, needed). Failing to get one ends the process with "LLVM ERROR: out of memory"
// and "Allocation failed".
template <class T, unsigned N = llvm::CalculateSmallVectorDefaultInlinedElements<T>::value>
using SmallVector = llvm::SmallVector<T, N>;

template <class T> using SmallVectorImpl = llvm::SmallVectorImpl<T>;

} // namespace Vant
