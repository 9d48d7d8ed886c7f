#include "vuz/vant/math/Color.h"

#include "vuz/vant/math/Random.h"

namespace Vant {

namespace {

// A keyword's 8-bit channel over 255, rounded to three decimals (v * 1000 / 255 is never a tie).
constexpr float Channel(unsigned value) { return static_cast<float>((value * 2000u + 255u) / 510u) / 1000.0f; }

constexpr Color C(unsigned rgb) {
    return {Channel((rgb >> 16) & 0xFFu), Channel((rgb >> 8) & 0xFFu), Channel(rgb & 0xFFu), 1.0f};
}

constexpr Color kPalette[kPaletteColorCount] = {
    // reds
    C(0xCD5C5C), // IndianRed
    C(0xF08080), // LightCoral
    C(0xFA8072), // Salmon
    C(0xE9967A), // DarkSalmon
    C(0xFFA07A), // LightSalmon
    C(0xDC143C), // Crimson
    C(0xFF0000), // Red
    C(0xB22222), // FireBrick
    C(0x8B0000), // DarkRed
    // pinks
    C(0xFFC0CB), // Pink
    C(0xFFB6C1), // LightPink
    C(0xFF69B4), // HotPink
    C(0xFF1493), // DeepPink
    C(0xC71585), // MediumVioletRed
    C(0xDB7093), // PaleVioletRed
    // oranges
    C(0xFF7F50), // Coral
    C(0xFF6347), // Tomato
    C(0xFF4500), // OrangeRed
    C(0xFF8C00), // DarkOrange
    C(0xFFA500), // Orange
    // yellows
    C(0xFFD700), // Gold
    C(0xFFFF00), // Yellow
    C(0xFFFFE0), // LightYellow
    C(0xFFFACD), // LemonChiffon
    C(0xFAFAD2), // LightGoldenrodYellow
    C(0xFFEFD5), // PapayaWhip
    C(0xFFE4B5), // Moccasin
    C(0xFFDAB9), // PeachPuff
    C(0xEEE8AA), // PaleGoldenrod
    C(0xF0E68C), // Khaki
    C(0xBDB76B), // DarkKhaki
    // purples
    C(0xE6E6FA), // Lavender
    C(0xD8BFD8), // Thistle
    C(0xDDA0DD), // Plum
    C(0xEE82EE), // Violet
    C(0xDA70D6), // Orchid
    C(0xFF00FF), // Fuchsia
    C(0xFF00FF), // Magenta
    C(0xBA55D3), // MediumOrchid
    C(0x9370DB), // MediumPurple
    C(0x8A2BE2), // BlueViolet
    C(0x9400D3), // DarkViolet
    C(0x9932CC), // DarkOrchid
    C(0x8B008B), // DarkMagenta
    C(0x800080), // Purple
    C(0x4B0082), // Indigo
    C(0x6A5ACD), // SlateBlue
    C(0x483D8B), // DarkSlateBlue
    C(0x7B68EE), // MediumSlateBlue
    // greens
    C(0xADFF2F), // GreenYellow
    C(0x7FFF00), // Chartreuse
    C(0x7CFC00), // LawnGreen
    C(0x00FF00), // Lime
    C(0x32CD32), // LimeGreen
    C(0x98FB98), // PaleGreen
    C(0x90EE90), // LightGreen
    C(0x00FA9A), // MediumSpringGreen
    C(0x00FF7F), // SpringGreen
    C(0x3CB371), // MediumSeaGreen
    C(0x2E8B57), // SeaGreen
    C(0x228B22), // ForestGreen
    C(0x008000), // Green
    C(0x006400), // DarkGreen
    C(0x9ACD32), // YellowGreen
    C(0x6B8E23), // OliveDrab
    C(0x808000), // Olive
    C(0x556B2F), // DarkOliveGreen
    C(0x66CDAA), // MediumAquamarine
    C(0x8FBC8F), // DarkSeaGreen
    C(0x20B2AA), // LightSeaGreen
    C(0x008B8B), // DarkCyan
    C(0x008080), // Teal
    // blues
    C(0x00FFFF), // Aqua
    C(0x00FFFF), // Cyan
    C(0xE0FFFF), // LightCyan
    C(0xAFEEEE), // PaleTurquoise
    C(0x7FFFD4), // Aquamarine
    C(0x40E0D0), // Turquoise
    C(0x48D1CC), // MediumTurquoise
    C(0x00CED1), // DarkTurquoise
    C(0x5F9EA0), // CadetBlue
    C(0x4682B4), // SteelBlue
    C(0xB0C4DE), // LightSteelBlue
    C(0xB0E0E6), // PowderBlue
    C(0xADD8E6), // LightBlue
    C(0x87CEEB), // SkyBlue
    C(0x87CEFA), // LightSkyBlue
    C(0x00BFFF), // DeepSkyBlue
    C(0x1E90FF), // DodgerBlue
    C(0x6495ED), // CornflowerBlue
    C(0x4169E1), // RoyalBlue
    C(0x0000FF), // Blue
    C(0x0000CD), // MediumBlue
    C(0x00008B), // DarkBlue
    C(0x000080), // Navy
    C(0x191970), // MidnightBlue
    // browns
    C(0xFFF8DC), // Cornsilk
    C(0xFFEBCD), // BlanchedAlmond
    C(0xFFE4C4), // Bisque
    C(0xFFDEAD), // NavajoWhite
    C(0xF5DEB3), // Wheat
    C(0xDEB887), // BurlyWood
    C(0xD2B48C), // Tan
    C(0xBC8F8F), // RosyBrown
    C(0xF4A460), // SandyBrown
    C(0xDAA520), // Goldenrod
    C(0xB8860B), // DarkGoldenrod
    C(0xCD853F), // Peru
    C(0xD2691E), // Chocolate
    C(0x8B4513), // SaddleBrown
    C(0xA0522D), // Sienna
    C(0xA52A2A), // Brown
    C(0x800000), // Maroon
    // whites
    C(0xFFFFFF), // White
    C(0xFFFAFA), // Snow
    C(0xF0FFF0), // HoneyDew
    C(0xF5FFFA), // MintCream
    C(0xF0FFFF), // Azure
    C(0xF0F8FF), // AliceBlue
    C(0xF8F8FF), // GhostWhite
    C(0xF5F5F5), // WhiteSmoke
    C(0xFFF5EE), // SeaShell
    C(0xF5F5DC), // Beige
    C(0xFDF5E6), // OldLace
    C(0xFFFAF0), // FloralWhite
    C(0xFFFFF0), // Ivory
    C(0xFAEBD7), // AntiqueWhite
    C(0xFAF0E6), // Linen
    C(0xFFF0F5), // LavenderBlush
    C(0xFFE4E1), // MistyRose
    // greys
    C(0xDCDCDC), // Gainsboro
    C(0xD3D3D3), // LightGray
    C(0xC0C0C0), // Silver
    C(0xA9A9A9), // DarkGray
    C(0x808080), // Gray
    C(0x696969), // DimGray
    C(0x778899), // LightSlateGray
    C(0x708090), // SlateGray
    C(0x2F4F4F), // DarkSlateGray
    C(0x000000), // Black
    // transparent black
    Color{0.0f, 0.0f, 0.0f, 0.0f},
};

} // namespace

const Color* GetPaletteColors() { return kPalette; }

const Color& GetRandomPaletteColor() {
    return kPalette[Random::GetThreadLocal().GetInt(0, static_cast<int>(kPaletteColorCount) - 1)];
}

} // namespace Vant
