#include "engine/vant/app/input/GamepadPointer.h"

#include <algorithm>
#include <cmath>

#include "vuz/vant/config/ConfigVariable.h"

namespace Vant {

ConfigVariable<bool>& GetMouseCursorHybridTestVariable() {
    static ConfigVariable<bool> variable("mouse_cursor_software_mode_hybrid_test", kConfigFlagDebug, false);
    return variable;
}

ConfigVariable<float>& GetGamepadPointerSpeedVariable() {
    static ConfigVariable<float> variable("gamepad_pointer_speed", kConfigFlagDebug, 32.0f);
    return variable;
}

ConfigVariable<float>& GetGamepadPointerAccelerationVariable() {
    static ConfigVariable<float> variable("gamepad_pointer_acceleration", kConfigFlagDebug, 4.0f);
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

void GamepadPointer::Update(float frameSeconds) {
    // The tuning values as the settings give them now.
    m_tuningA = GetGamepadPointerSpeedVariable().Get();
    m_tuningB = GetGamepadPointerAccelerationVariable().Get();
    DispatchQueuedEvents();

    const float dt = std::isfinite(frameSeconds) && frameSeconds > 0.0f ? frameSeconds : 0.0f;
    const Math::Vector2 velocity = m_stickVelocity;
    const float deflection = std::min(std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y), 1.0f);
    if (!(deflection > 0.0f)) {
        m_movementC = 0.0f;
        return;
    }
    // m_movementC: how far the speed has built up, 0 to 1.
    m_movementC = m_tuningB > 0.0f ? std::min(m_movementC + m_tuningB * dt, 1.0f) : 1.0f;
    const float response = std::pow(deflection, m_curve[2]) / deflection;
    const float step = response * (m_tuningA / m_tuningC) * m_movementC * dt;
    // A setting that is not a number must not take the pointer off the screen.
    if (!std::isfinite(step))
        return;
    m_pointerPosition.x = std::clamp(m_pointerPosition.x + velocity.x * step, 0.0f, 1.0f);
    m_pointerPosition.y = std::clamp(m_pointerPosition.y + velocity.y * step, 0.0f, 1.0f);
}

} // namespace Vant
