#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/math/Vector2.h"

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
    // The pointer position as fractions of the client area.
    virtual Math::Vector2 GetPosition() const = 0;
    // The cursor image from a cursor file; an empty path takes the cursor away and keeps the choice.
    virtual void SetCursorFile(UtfStringView path) = 0;
};

} // namespace Vant
