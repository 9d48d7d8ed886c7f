#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"

namespace Vant {

// Number texts as boost::lexical_cast writes them; each result uses the process allocator core.
UtfString ToString(int value);
UtfString ToString(unsigned int value);
UtfString ToString(std::uint64_t value);
// "0" or "1".
UtfString ToString(bool value);
// A text would silently pick the bool form.
UtfString ToString(const char*) = delete;
// "%.9g"; "nan" and "infinity", each with "-" when the sign bit is set.
UtfString FloatToString(float value);

} // namespace Vant
