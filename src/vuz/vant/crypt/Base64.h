#pragma once

#include "vuz/vant/base/UtfString.h"
#include <cstddef>

#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
class Base64 {
public:
    static UtfString Encode(UtfStringView bytes);
    // Stops quietly at the end, at the first "=" or at the first character outside the alphabet.
    static UtfString Decode(UtfStringView text);
    static UtfString Decode(const char* text, std::size_t length);
};

} // namespace Vant
