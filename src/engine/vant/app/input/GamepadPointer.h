#pragma once

#include <cstdint>

#include "engine/vant/app/input/InputListener.h"
#include "vuz/vant/math/Vector2.h"

namespace Vant {

template <class T> class ConfigVariable;

// Moves a pointer with the left stick of a pad. The tuning values are read by the pointer's
// movement; the dead zone, outer limit and vertical factor shape the stick here.
class GamepadPointer : public InputListener {
public:
    void OnMouseMove(float x, float y, float dx, float dy) override;
    void OnStick(const ControllerId& controller, std::int32_t stick, float x, float y) override;

    // A stick component after the dead zone and outer limit: 0 to 1 in size, with the sign of v.
    float Shape(float v) const;

    // Once a frame: takes the queued input, then moves the pointer along the stick. The speed follows
    // the deflection's square and builds up over 1/acceleration seconds of held deflection; at full
    // speed a full deflection crosses `gamepad_pointer_speed` / 16 screens a second. The position stays
    // within 0 to 1 on both axes.
    void Update(float frameSeconds);

    Math::Vector2 m_pointerPosition{0.0f, 0.0f};
    float m_tuningA = 1.0f;
    float m_tuningB = 1.0f;
    Math::Vector2 m_stickVelocity{0.0f, 0.0f};
    Math::Vector2 m_movementA{0.0f, 0.0f};
    Math::Vector2 m_movementB{0.0f, 0.0f};
    float m_tuningC = 16.0f;
    float m_movementC = 0.0f;
    float m_tuningD = 1.0f;
    float m_verticalScale = 1.0f;
    float m_deadZone = 0.2f;
    float m_saturation = 0.98f;
    float m_movementD = 0.0f;
    float m_curve[3] = {0.3f, 1.4f, 2.0f};
    float m_movementE[5] = {};
    float m_tuningE[2] = {1.2f, 1.2f};
    float m_movementF[3] = {};
};

// "mouse_cursor_software_mode_hybrid_test": the mouse position drives the gamepad pointer.
ConfigVariable<bool>& GetMouseCursorHybridTestVariable();
// "gamepad_pointer_speed" and "gamepad_pointer_acceleration": the pointer's movement.
ConfigVariable<float>& GetGamepadPointerSpeedVariable();
ConfigVariable<float>& GetGamepadPointerAccelerationVariable();

} // namespace Vant
