#pragma once

#include <boost/container/list.hpp>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// Doubly linked list with a header node and an element count.
template <class T, class A = StlAllocatorProxy<T>> using List = boost::container::list<T, A>;

} // namespace Vant
