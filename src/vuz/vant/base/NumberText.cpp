#include "vuz/vant/base/NumberText.h"

#include <cmath>
#include <cstdio>

namespace Vant {
namespace {

UtfString Digits(std::uint64_t value, bool negative) {
    char buffer[24];
    char* it = buffer + sizeof(buffer);
    do {
        *--it = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (negative)
        *--it = '-';
    return UtfString(it, static_cast<std::size_t>(buffer + sizeof(buffer) - it));
}

} // namespace

UtfString ToString(int value) {
    // The magnitude is taken in 64 bits so that the most negative value has one.
    const auto wide = static_cast<std::int64_t>(value);
    return Digits(static_cast<std::uint64_t>(wide < 0 ? -wide : wide), wide < 0);
}

UtfString ToString(unsigned int value) { return Digits(value, false); }

UtfString ToString(std::uint64_t value) { return Digits(value, false); }

UtfString ToString(bool value) { return UtfString(value ? "1" : "0"); }

UtfString FloatToString(float value) {
    const char* sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value))
        return UtfString(sign) + "nan";
    if (std::isinf(value))
        return UtfString(sign) + "infinity";
    char buffer[21];
    const int length = std::snprintf(buffer, sizeof(buffer), "%.*g", 9, static_cast<double>(value));
    return UtfString(buffer, static_cast<std::size_t>(length));
}

} // namespace Vant
