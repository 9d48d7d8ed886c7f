#pragma once

#include <cstdint>

namespace Vant {

// The mouse device of the input context, as far as the framework drives it.
class MousePort {
public:
    // Clip modes.
    static constexpr std::int32_t kClipFree = 1;
    static constexpr std::int32_t kClipConfined = 2;

    MousePort() = default;
    MousePort(const MousePort&) = delete;
    MousePort& operator=(const MousePort&) = delete;
    virtual ~MousePort();

    virtual void SetSensitivity(float sensitivity) = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    virtual void SetClipMode(std::int32_t mode) = 0;
    // All zeros: the window's client area.
    virtual void SetClipRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) = 0;
};

} // namespace Vant
