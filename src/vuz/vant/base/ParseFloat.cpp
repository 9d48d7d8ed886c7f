#include "vuz/vant/base/ParseFloat.h"

#include <charconv>
#include <limits>

namespace Vant {

bool ParseFloat(UtfStringView text, float& value) {
    const char* begin = text.begin();
    const char* end = text.end();
    // from_chars takes no plus sign; "+-1" must still fail.
    if (begin != end && *begin == '+' && begin + 1 != end && begin[1] != '-' && begin[1] != '+')
        ++begin;
    // Read as double, so that a float's overflow becomes an infinity rather than a failure.
    double parsed = 0.0;
    const auto result = std::from_chars(begin, end, parsed, std::chars_format::general);
    if (result.ec != std::errc())
        return false;
    // Only what rounds past the largest float overflows: its shortest text, "3.4028235e38", lies a
    // little above it and must read back as that float. The halfway point rounds up, to infinity.
    constexpr double kOverflow = 0x1.ffffffp+127;
    if (parsed >= kOverflow)
        value = std::numeric_limits<float>::infinity();
    else if (parsed <= -kOverflow)
        value = -std::numeric_limits<float>::infinity();
    else
        value = static_cast<float>(parsed);
    return true;
}

float ParseFloat(UtfStringView text) {
    float value = 0.0f;
    ParseFloat(text, value);
    return value;
}

} // namespace Vant
