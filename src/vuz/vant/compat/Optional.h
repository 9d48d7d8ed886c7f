#pragma once

#include <boost/optional/optional.hpp>

namespace Vant {

// Engaged flag and value. value() of an empty one throws boost::bad_optional_access with
// "Attempted to access the value of an uninitialized optional object.".
template <class T> using Optional = boost::optional<T>;

using boost::none;

} // namespace Vant
