#pragma once

#include <functional>
#include <utility>

#include <boost/container/flat_map.hpp>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// Sorted vector of key/value pairs, one per key, searched by bisection. at() of an absent key throws
// std::out_of_range with "flat_map::at key not found"; operator[] inserts a default value.
template <class K, class V, class Compare = std::less<K>, class A = StlAllocatorProxy<std::pair<K, V>>>
class FlatMap : public boost::container::flat_map<K, V, Compare, A> {
    using Base = boost::container::flat_map<K, V, Compare, A>;

public:
    using typename Base::const_iterator;
    using typename Base::iterator;

    using Base::Base;
    using Base::operator=;

    FlatMap() = default;
    FlatMap(const FlatMap&) = default;
    FlatMap(FlatMap&&) = default;
    FlatMap& operator=(const FlatMap&) = default;
    FlatMap& operator=(FlatMap&&) = default;

    // The entry stored under the key, or end() when there is none.
    template <class Key> iterator FindForward(const Key& key) {
        iterator it = this->lower_bound(key);
        return (it != this->end() && !this->key_comp()(key, it->first)) ? it : this->end();
    }
    template <class Key> const_iterator FindForward(const Key& key) const {
        const_iterator it = this->lower_bound(key);
        return (it != this->end() && !this->key_comp()(key, it->first)) ? it : this->end();
    }
};

} // namespace Vant
