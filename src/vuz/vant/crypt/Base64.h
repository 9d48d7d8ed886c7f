#pragma once

#include <cstddef>
#include <string>

#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
class Base64 {
public:
    static std::string Encode(UtfStringView bytes);
    // Stops quietly at the end, at the first "=" or at the first character outside the alphabet.
    static std::string Decode(UtfStringView text);
    static std::string Decode(const char* text, std::size_t length);
};

} // namespace Vant
