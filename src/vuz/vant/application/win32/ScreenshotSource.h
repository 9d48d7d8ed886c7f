#pragma once

#include <cstdint>
#include <vector>

namespace Vant {

// What the crash report needs of the game window: a copy of its client area. The window layer
// registers one with the crash handler.
class ScreenshotSource {
public:
    virtual ~ScreenshotSource() = default;
    // Client-area pixels, 4 bytes each (blue, green, red, unused), rows top first. False, with no
    // screenshot written, when the window is minimised, does not have the focus or cannot be copied.
    virtual bool CaptureClientArea(std::uint32_t& width, std::uint32_t& height, std::vector<std::uint8_t>& pixels) = 0;
};

} // namespace Vant
