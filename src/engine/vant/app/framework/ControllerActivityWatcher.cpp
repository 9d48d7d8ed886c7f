#include "engine/vant/app/framework/ControllerActivityWatcher.h"

#include <cmath>

#include "engine/vant/app/framework/ControllerDeviceChangedEvent.h"
#include "engine/vant/app/framework/Framework.h"
#include "engine/vant/app/framework/port/InputPort.h"
#include "engine/vant/app/framework/port/MousePort.h"
#include "vuz/vant/event/EventBus.h"

namespace Vant {
namespace {

// Input device kinds as the input context reports them.
constexpr std::uint8_t kInputKeyboard = 0;
constexpr std::uint8_t kInputPad = 1;
constexpr std::uint8_t kInputMouse = 2;

constexpr float kAxisThreshold = 0.3f;

} // namespace

ControllerActivityWatcher::ControllerActivityWatcher(Framework* framework) : m_framework(framework) {}

ControllerActivityWatcher::~ControllerActivityWatcher() = default;

void ControllerActivityWatcher::OnButtonPressed(std::uint8_t deviceKind, std::uint32_t) {
    if (deviceKind == kInputKeyboard || deviceKind == kInputMouse)
        m_keyboardMouseActive = true;
    else if (deviceKind == kInputPad)
        m_gamepadActive = true;
}

void ControllerActivityWatcher::OnStickMoved(std::uint8_t deviceKind, std::uint32_t, float x, float y) {
    if (deviceKind == kInputPad && (std::fabs(x) > kAxisThreshold || std::fabs(y) > kAxisThreshold))
        m_gamepadActive = true;
}

void ControllerActivityWatcher::OnTriggerMoved(std::uint8_t deviceKind, std::uint32_t, float value) {
    if (deviceKind == kInputPad && std::fabs(value) > kAxisThreshold)
        m_gamepadActive = true;
}

void ControllerActivityWatcher::Update(float dt, float latency, InputPort* input) {
    if (input)
        input->DispatchQueued(this);

    if (m_keyboardMouseActive) {
        m_keyboardMouseActive = false;
        m_keyboardMouseIdleTime = 0.0f;
    } else {
        m_keyboardMouseIdleTime += dt;
    }
    if (m_gamepadActive) {
        m_gamepadActive = false;
        m_gamepadIdleTime = 0.0f;
    } else {
        m_gamepadIdleTime += dt;
    }

    std::uint8_t kind = kDeviceGamepad;
    if (MousePort* mouse = input ? input->GetMouseDevice() : nullptr) {
        const bool gamepad = m_keyboardMouseIdleTime - latency > m_gamepadIdleTime;
        mouse->SetCursorVisible(!gamepad);
        kind = gamepad ? kDeviceGamepad : kDeviceKeyboardMouse;
    }

    if (kind != m_deviceKind) {
        const ControllerDeviceChangedEvent event{kind};
        m_framework->GetMsm().GetEventBus().Post<ControllerDeviceChangedEvent>(FrameworkNullBusAddress(), &event, 1);
        m_deviceKind = kind;
    }
}

} // namespace Vant
