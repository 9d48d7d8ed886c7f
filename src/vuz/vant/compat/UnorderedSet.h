#pragma once

#include <functional>

#include <boost/unordered/unordered_set.hpp>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/compat/StlHash.h"

// Boost.Unordered picks prime bucket counts for integral keys on its own. The engine's iteration
// order, and so every seeded run, depends on power-of-two buckets and the 64-bit mix: containers hashed
// by Vant::StlHash get that policy.
#if BOOST_VERSION / 100 != 1074
#error "The engine hash containers are tied to the Boost.Unordered 1.74 table layout"
#endif

namespace boost {
namespace unordered {
namespace detail {

template <typename A, typename T, typename P> struct set<A, T, Vant::StlHash<T>, P> {
    typedef boost::unordered::detail::set<A, T, Vant::StlHash<T>, P> types;

    typedef T value_type;
    typedef Vant::StlHash<T> hasher;
    typedef P key_equal;
    typedef T const const_key_type;

    typedef typename ::boost::unordered::detail::rebind_wrap<A, value_type>::type value_allocator;
    typedef boost::unordered::detail::allocator_traits<value_allocator> value_allocator_traits;

    typedef boost::unordered::detail::pick_node<A, value_type> pick;
    typedef typename pick::node node;
    typedef typename pick::bucket bucket;
    typedef typename pick::link_pointer link_pointer;

    typedef boost::unordered::detail::table<types> table;
    typedef boost::unordered::detail::set_extractor<value_type> extractor;

    typedef boost::unordered::detail::mix64_policy<std::size_t> policy;

    typedef boost::unordered::iterator_detail::c_iterator<node> iterator;
    typedef boost::unordered::iterator_detail::c_iterator<node> c_iterator;
    typedef boost::unordered::iterator_detail::cl_iterator<node> l_iterator;
    typedef boost::unordered::iterator_detail::cl_iterator<node> cl_iterator;

    typedef boost::unordered::node_handle_set<node, T, A> node_type;
    typedef boost::unordered::insert_return_type_set<node, T, A> insert_return_type;
};

} // namespace detail
} // namespace unordered
} // namespace boost

namespace Vant {

// The engine hash set: the bucket and node-list rules of Vant::UnorderedMap.
template <class T, class H = StlHash<T>, class Eq = std::equal_to<T>, class A = StlAllocatorProxy<T>>
using UnorderedSet = boost::unordered_set<T, H, Eq, A>;

} // namespace Vant
