#pragma once

#include <cstddef>

namespace Vant {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr bool operator==(const Color&) const = default;
};

// The named-colour palette: the CSS keyword colours grouped as the common colour charts list them
// (reds, pinks, oranges, yellows, purples, greens, blues, browns, whites, greys), then transparent black.
constexpr std::size_t kPaletteColorCount = 141;
const Color* GetPaletteColors();

// A palette entry chosen with the calling thread's generator.
const Color& GetRandomPaletteColor();

} // namespace Vant
