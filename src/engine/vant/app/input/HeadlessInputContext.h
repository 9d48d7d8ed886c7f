#pragma once

#include <cstdint>
#include <mutex>

#include "engine/vant/app/framework/port/InputPort.h"
#include "engine/vant/app/input/HeadlessMouse.h"
#include "engine/vant/app/input/InputListener.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// The input context of a run without a window: a keyboard and a mouse that no operating system
// feeds, and no pads. Key presses and mouse input given to it (by a test, a harness or a remote
// control) reach the listeners as a platform's devices would post them. It is also the framework's
// view of input: the device-kind watchers are told of presses, sticks and triggers, and the mouse is
// the one device the framework drives.
class HeadlessInputContext final : public InputContext, public InputPort {
public:
    HeadlessInputContext();
    // Takes the gamepad pointer back from this context; the other listeners are removed by their
    // owners first.
    ~HeadlessInputContext() override;

    using InputContext::AddListener;
    using InputContext::RemoveListener;

    // Once per context: the process's gamepad pointer joins the listeners and the mouse cursor
    // manager reads this context's mouse.
    void AddGamepadPointer() override;
    void AddListener(InputActivityListener* listener) override;
    void RemoveListener(InputActivityListener* listener) override;
    void DispatchQueued(InputActivityListener* listener) override;
    MousePort* GetMouseDevice() override { return &m_mouse; }

    HeadlessMouse& GetMouse() { return m_mouse; }
    // A key of the keyboard (a virtual-key code 0 to 255) goes down or up.
    void PressKey(KeyCode code);
    void ReleaseKey(KeyCode code);

private:
    class ActivityRelay;

    HeadlessMouse m_mouse;
    std::mutex m_relaysLock;
    Vector<UniquePtr<ActivityRelay>> m_relays;
    bool m_pointerAdded = false;
};

} // namespace Vant
