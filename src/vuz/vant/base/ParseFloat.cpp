#include "vuz/vant/base/ParseFloat.h"

#include <cfloat>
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
    if (parsed > FLT_MAX)
        value = std::numeric_limits<float>::infinity();
    else if (parsed < -FLT_MAX)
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
