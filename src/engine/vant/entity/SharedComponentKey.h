#pragma once

#include <cstdint>

namespace Vant {

// A shared component value: the low 32 bits are its type hash, the high 32 bits tell values of that
// type apart (the caller chooses them). Keys order as the pair (low half, high half).
using SharedComponentKey = std::uint64_t;

} // namespace Vant
