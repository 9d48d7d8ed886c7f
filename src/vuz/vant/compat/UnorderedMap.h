#pragma once

#include <functional>
#include <utility>

#include <boost/unordered/unordered_map.hpp>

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

template <typename A, typename K, typename M, typename P> struct map<A, K, M, Vant::StlHash<K>, P> {
    typedef boost::unordered::detail::map<A, K, M, Vant::StlHash<K>, P> types;

    typedef std::pair<K const, M> value_type;
    typedef Vant::StlHash<K> hasher;
    typedef P key_equal;
    typedef K const const_key_type;

    typedef typename ::boost::unordered::detail::rebind_wrap<A, value_type>::type value_allocator;
    typedef boost::unordered::detail::allocator_traits<value_allocator> value_allocator_traits;

    typedef boost::unordered::detail::pick_node<A, value_type> pick;
    typedef typename pick::node node;
    typedef typename pick::bucket bucket;
    typedef typename pick::link_pointer link_pointer;

    typedef boost::unordered::detail::table<types> table;
    typedef boost::unordered::detail::map_extractor<value_type> extractor;

    typedef boost::unordered::detail::mix64_policy<std::size_t> policy;

    typedef boost::unordered::iterator_detail::iterator<node> iterator;
    typedef boost::unordered::iterator_detail::c_iterator<node> c_iterator;
    typedef boost::unordered::iterator_detail::l_iterator<node> l_iterator;
    typedef boost::unordered::iterator_detail::cl_iterator<node> cl_iterator;

    typedef boost::unordered::node_handle_map<node, K, M, A> node_type;
    typedef boost::unordered::insert_return_type_map<node, K, M, A> insert_return_type;
};

} // namespace detail
} // namespace unordered
} // namespace boost

namespace Vant {

// The engine hash map: 16 buckets at start, power-of-two growth, maximum load factor 1.0, keys
// mixed with MixHash64 after StlHash. Nodes sit on one list that iteration follows; a new key whose
// bucket is empty goes to the front of that list, otherwise to the front of its bucket's run.
template <class K, class V, class H = StlHash<K>, class Eq = std::equal_to<K>,
          class A = StlAllocatorProxy<std::pair<const K, V>>>
class UnorderedMap : public boost::unordered_map<K, V, H, Eq, A> {
    using Base = boost::unordered_map<K, V, H, Eq, A>;

public:
    using Base::Base;
    using Base::operator=;

    UnorderedMap() = default;
    UnorderedMap(const UnorderedMap&) = default;
    UnorderedMap(UnorderedMap&&) = default;
    UnorderedMap& operator=(const UnorderedMap&) = default;
    UnorderedMap& operator=(UnorderedMap&&) = default;

    // For maps of owning values: destroys every value (each frees itself through the allocator it
    // carries), frees the nodes and gives back the bucket array too, unlike clear().
    void ClearOwned() {
        Base empty(this->get_allocator());
        Base::swap(empty);
    }
};

} // namespace Vant
