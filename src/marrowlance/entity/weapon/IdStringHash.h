#pragma once

#include <cstddef>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/compat/StlHash.h"

namespace Vant {

// Name keys of the engine hash containers hash as their name hash, like StringHash keys.
template <> struct StlHash<IdString> {
    std::size_t operator()(IdString id) const noexcept { return id.GetHash(); }
};

} // namespace Vant
