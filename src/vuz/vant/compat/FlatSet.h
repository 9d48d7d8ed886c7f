#pragma once

#include <functional>

#include <boost/container/flat_set.hpp>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// A set kept as one sorted array on the engine allocator.
template <class T, class Compare = std::less<T>, class A = StlAllocatorProxy<T>>
using FlatSet = boost::container::flat_set<T, Compare, A>;

} // namespace Vant
