#pragma once

#include <functional>

#include <boost/container/set.hpp>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// Ordered set: a red-black tree whose nodes come from the engine allocator.
template <class T, class Compare = std::less<T>, class A = StlAllocatorProxy<T>>
using Set = boost::container::set<T, Compare, A>;

} // namespace Vant
