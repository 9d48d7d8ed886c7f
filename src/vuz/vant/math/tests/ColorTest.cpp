#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <tuple>

#include "vuz/vant/math/Color.h"

namespace {

TEST(ColorPalette, NamedColoursInChartOrderThenTransparentBlack) {
    const Vant::Color* palette = Vant::GetPaletteColors();
    struct Case {
        std::size_t index;
        Vant::Color color;
    };
    const Case cases[] = {
        {0, {0.804f, 0.361f, 0.361f, 1.0f}}, // indian red
        {6, {1.0f, 0.0f, 0.0f, 1.0f}},       // red
        {8, {0.545f, 0.0f, 0.0f, 1.0f}},     // dark red
        {9, {1.0f, 0.753f, 0.796f, 1.0f}},   // pink opens the pinks
        {138, {0.184f, 0.31f, 0.31f, 1.0f}}, // dark slate grey
        {139, {0.0f, 0.0f, 0.0f, 1.0f}},     // black ends the greys
        {140, {0.0f, 0.0f, 0.0f, 0.0f}},     // transparent black
    };
    for (const Case& c : cases)
        EXPECT_EQ(palette[c.index], c.color) << c.index;

    std::set<std::tuple<float, float, float>> distinct;
    for (std::size_t i = 0; i < 140; ++i) {
        EXPECT_EQ(palette[i].a, 1.0f);
        for (float channel : {palette[i].r, palette[i].g, palette[i].b}) {
            EXPECT_GE(channel, 0.0f);
            EXPECT_LE(channel, 1.0f);
        }
        distinct.insert({palette[i].r, palette[i].g, palette[i].b});
    }
    // Fuchsia/magenta and aqua/cyan are two names each for one colour.
    EXPECT_EQ(distinct.size(), 138u);
}

TEST(ColorPalette, RandomColourIsAnEntryOfThePalette) {
    const Vant::Color* first = Vant::GetPaletteColors();
    auto draw = [first] {
        for (int i = 0; i < 2000; ++i) {
            const Vant::Color* color = &Vant::GetRandomPaletteColor();
            ASSERT_GE(color, first);
            ASSERT_LT(color, first + Vant::kPaletteColorCount);
        }
    };
    draw();
    std::thread other(draw);
    other.join();
}

} // namespace
