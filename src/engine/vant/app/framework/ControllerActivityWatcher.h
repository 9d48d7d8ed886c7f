#pragma once

#include <cstdint>

#include "engine/vant/app/framework/port/InputActivityListener.h"

namespace Vant {

class Framework;
class InputPort;

// Tells which input device the player uses: keyboard and mouse, or a game pad. Fed by the input
// context's notifications and updated by the framework, both on the main thread. A change of kind
// is posted on the framework's bus as a ControllerDeviceChangedEvent; the mouse cursor hides while
// the pad is in use.
class ControllerActivityWatcher final : public InputActivityListener {
public:
    static constexpr std::uint8_t kDeviceGamepad = 1;
    static constexpr std::uint8_t kDeviceKeyboardMouse = 2;
    static constexpr std::uint8_t kDeviceUnknown = 4;

    // Disabled, kind unknown.
    explicit ControllerActivityWatcher(Framework* framework);
    ~ControllerActivityWatcher() override;

    // A key or mouse button marks keyboard and mouse active, a pad button the pad.
    void OnButtonPressed(std::uint8_t deviceKind, std::uint32_t code) override;
    // Pad sticks and triggers count beyond 0.3 only.
    void OnStickMoved(std::uint8_t deviceKind, std::uint32_t stick, float x, float y) override;
    void OnTriggerMoved(std::uint8_t deviceKind, std::uint32_t trigger, float value) override;

    // One framework update: takes the queued input, ages the idle times by dt and decides the kind:
    // the pad once the keyboard and mouse have been idle `latency` seconds longer than the pad, or
    // when there is no mouse; keyboard and mouse otherwise. Sets the cursor every time.
    void Update(float dt, float latency, InputPort* input);

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // In the input context's listener list.
    bool IsRegistered() const { return m_registered; }
    void SetRegistered(bool registered) { m_registered = registered; }
    std::uint8_t GetDeviceKind() const { return m_deviceKind; }
    float GetKeyboardMouseIdleTime() const { return m_keyboardMouseIdleTime; }
    float GetGamepadIdleTime() const { return m_gamepadIdleTime; }

private:
    bool m_enabled = false;
    bool m_registered = false;
    bool m_keyboardMouseActive = false;
    bool m_gamepadActive = false;
    float m_keyboardMouseIdleTime = 0.0f;
    float m_gamepadIdleTime = 0.0f;
    std::uint8_t m_deviceKind = kDeviceUnknown;
    Framework* m_framework;
};

} // namespace Vant
