#pragma once

#include <functional>
#include <utility>

#include <boost/container/map.hpp>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// Ordered map: a red-black tree whose nodes come from the engine allocator.
template <class K, class V, class Compare = std::less<K>, class A = StlAllocatorProxy<std::pair<const K, V>>>
using Map = boost::container::map<K, V, Compare, A>;

} // namespace Vant
