#pragma once

#include <boost/container/vector.hpp>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// The engine vector. Boost.Container's default growth is what the engine relies on: a full vector
// grows to max(size + 1, capacity * 8 / 5); past the allocator's maximum it throws std::length_error,
// and at() past the end throws std::out_of_range.
template <class T, class A = StlAllocatorProxy<T>> using Vector = boost::container::vector<T, A>;

} // namespace Vant
