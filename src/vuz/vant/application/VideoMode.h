#pragma once

#include <cstdint>

namespace Vant {

// The window's mode: the application's current one, the argument of window creation.
struct VideoMode {
    VideoMode() = default;
    VideoMode(std::uint32_t width, std::uint32_t height, std::uint8_t fullScreen, std::uint8_t borderless)
        : width(width), height(height), fullScreen(fullScreen), borderless(borderless) {}

    std::uint32_t width = 720;
    std::uint32_t height = 480;
    // 1 unless windowed (full screen or borderless window).
    std::uint8_t fullScreen = 0;
    // 1 for the borderless window.
    std::uint8_t borderless = 0;
};

} // namespace Vant
