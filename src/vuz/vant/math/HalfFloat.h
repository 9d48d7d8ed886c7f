#pragma once

#include <cstdint>

namespace Vant {

// IEEE 754 binary16 conversions. Halfway cases round away from zero; every NaN becomes 0xFE00 as a
// half and 0xFFC00000 as a float.
std::uint16_t FloatToHalf(float value);
float HalfToFloat(std::uint16_t half);

} // namespace Vant
