#pragma once

#include <boost/container/deque.hpp>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// Block deque: each block holds as many elements as fit in 512 bytes (Boost.Container's default).
template <class T, class A = StlAllocatorProxy<T>> using Deque = boost::container::deque<T, A>;

} // namespace Vant
