#pragma once

namespace Vant {

// The mouse device of the input context, as far as the framework drives it.
class MousePort {
public:
    MousePort() = default;
    MousePort(const MousePort&) = delete;
    MousePort& operator=(const MousePort&) = delete;
    virtual ~MousePort();

    virtual void SetSensitivity(float sensitivity) = 0;
    virtual void SetCursorVisible(bool visible) = 0;
};

} // namespace Vant
