#pragma once

#include <cstdint>

namespace Vant {

// Base of the receivers of input. The handlers are empty here: a receiver overrides those it needs.
class InputListener {
public:
    virtual ~InputListener() = default;

    // Pointer position and its movement, as fractions of the client area.
    virtual void OnMouseMove(float x, float y, float dx, float dy);
    // A stick's deflection, each axis -1 to 1.
    virtual void OnStick(std::int32_t controller, std::int32_t stick, float x, float y);
};

} // namespace Vant
