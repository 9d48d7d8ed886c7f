#include "vuz/vant/math/HalfFloat.h"

#include <cstring>

namespace Vant {

std::uint16_t FloatToHalf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint16_t sign = static_cast<std::uint16_t>((bits >> 16) & 0x8000u);
    const std::uint32_t e = (bits >> 23) & 0xFFu;
    const std::uint32_t f = bits & 0x7FFFFFu;

    if (e < 102)
        return sign; // zero, float subnormals and values below half the smallest half subnormal
    if (e <= 112) {
        const std::uint32_t mantissa = f | 0x800000u;
        const std::uint32_t shift = 126 - e;
        std::uint32_t h = mantissa >> shift;
        h += (mantissa >> (shift - 1)) & 1u;
        return static_cast<std::uint16_t>(sign | h);
    }
    if (e <= 142) {
        std::uint32_t h = ((e - 112) << 10) | (f >> 13);
        h += (f >> 12) & 1u; // a carry may run into the exponent, up to infinity
        return static_cast<std::uint16_t>(sign | h);
    }
    if (e < 255 || f == 0)
        return static_cast<std::uint16_t>(sign | 0x7C00u);
    return 0xFE00u;
}

float HalfToFloat(std::uint16_t half) {
    const std::uint32_t sign = static_cast<std::uint32_t>(half & 0x8000u) << 16;
    std::uint32_t e = (half >> 10) & 0x1Fu;
    std::uint32_t m = half & 0x3FFu;
    std::uint32_t bits;
    if (e == 0 && m == 0) {
        bits = sign;
    } else if (e == 0) {
        e = 113;
        while ((m & 0x400u) == 0) {
            m <<= 1;
            --e;
        }
        bits = sign | (e << 23) | ((m & 0x3FFu) << 13);
    } else if (e < 31) {
        bits = sign | ((e + 112) << 23) | (m << 13);
    } else if (m == 0) {
        bits = sign | 0x7F800000u;
    } else {
        bits = 0xFFC00000u;
    }
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace Vant
