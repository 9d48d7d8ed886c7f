#include "engine/vant/app/input/GamepadPointer.h"

#include <algorithm>
#include <cmath>

#include "vuz/vant/config/ConfigVariable.h"

namespace Vant {

ConfigVariable<bool>& GetMouseCursorHybridTestVariable() {
    static ConfigVariable<bool> variable("mouse_cursor_software_mode_hybrid_test", kConfigFlagDebug, false);
    return variable;
}

void GamepadPointer::OnMouseMove(float x, float y, float, float) {
    if (GetMouseCursorHybridTestVariable().Get())
        m_pointerPosition = Math::Vector2(x, y);
}

float GamepadPointer::Shape(float v) const {
    const float size = std::fabs(v);
    // Not a number never passes the dead zone test and counts as no deflection.
    if (!(size > m_deadZone))
        return 0.0f;
    const float shaped = (std::min(size, m_saturation) - m_deadZone) / (m_saturation - m_deadZone);
    return v > 0.0f ? shaped : -shaped;
}

void GamepadPointer::OnStick(const ControllerId&, std::int32_t stick, float x, float y) {
    if (stick != 0)
        return;
    m_stickVelocity = Math::Vector2(Shape(x), Shape(-y) * m_verticalScale);
}

} // namespace Vant
