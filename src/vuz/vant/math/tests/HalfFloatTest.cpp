#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "vuz/vant/math/HalfFloat.h"

namespace {

std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(HalfFloat, FloatToHalfTable) {
    struct Case {
        float value;
        std::uint16_t half;
    };
    const Case cases[] = {
        {0.0f, 0x0000},
        {-0.0f, 0x8000},
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {65504.0f, 0x7BFF},
        {65520.0f, 0x7C00},
        {1e10f, 0x7C00},
        {-1e10f, 0xFC00},
        {0x1p-24f, 0x0001},
        {0x1p-26f, 0x0000},
        {0x1p-25f, 0x0001},
        {0x1p-14f, 0x0400},
        {INFINITY, 0x7C00},
        {-INFINITY, 0xFC00},
        {NAN, 0xFE00},
        {-NAN, 0xFE00},
        // Halfway between 1 and the next half (1 + 2^-10): away from zero.
        {1.0f + 0x1p-11f, 0x3C01},
        {-(1.0f + 0x1p-11f), 0xBC01},
        // Halfway between the two smallest subnormals.
        {0x1.8p-24f, 0x0002},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vant::FloatToHalf(c.value), c.half) << c.value;
}

TEST(HalfFloat, HalfToFloatTable) {
    EXPECT_EQ(Vant::HalfToFloat(0x0001), 0x1p-24f);
    EXPECT_EQ(Vant::HalfToFloat(0x03FF), 0x3FFp-24f);
    EXPECT_EQ(Vant::HalfToFloat(0x3C00), 1.0f);
    EXPECT_EQ(Vant::HalfToFloat(0x7BFF), 65504.0f);
    EXPECT_EQ(Vant::HalfToFloat(0xC000), -2.0f);
    EXPECT_EQ(Bits(Vant::HalfToFloat(0x8000)), 0x80000000u);
    EXPECT_EQ(Vant::HalfToFloat(0x7C00), INFINITY);
    EXPECT_EQ(Vant::HalfToFloat(0xFC00), -INFINITY);
    EXPECT_EQ(Bits(Vant::HalfToFloat(0x7C01)), 0xFFC00000u);
    EXPECT_EQ(Bits(Vant::HalfToFloat(0xFE00)), 0xFFC00000u);
}

TEST(HalfFloat, EveryFiniteHalfRoundTrips) {
    for (std::uint32_t h = 0; h < 0x10000; ++h) {
        const auto half = static_cast<std::uint16_t>(h);
        if ((half & 0x7C00) == 0x7C00 && (half & 0x3FF) != 0)
            continue; // NaNs collapse to one encoding
        ASSERT_EQ(Vant::FloatToHalf(Vant::HalfToFloat(half)), half) << std::hex << h;
    }
}

} // namespace
