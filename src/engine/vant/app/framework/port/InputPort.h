#pragma once

namespace Vant {

class InputActivityListener;
class MousePort;

// The application's input context as the framework uses it until the input layer lands. The
// context queues the events of each listener it holds; DispatchQueued hands them over.
class InputPort {
public:
    InputPort() = default;
    InputPort(const InputPort&) = delete;
    InputPort& operator=(const InputPort&) = delete;
    virtual ~InputPort();

    // The process-wide pointer driven by a pad, made on first use, joins the listeners.
    virtual void AddGamepadPointer() = 0;
    // Shows or hides the pointer that a pad's stick moves. The base has none to show.
    virtual void SetGamepadPointerVisible(bool visible);
    virtual void AddListener(InputActivityListener* listener) = 0;
    virtual void RemoveListener(InputActivityListener* listener) = 0;
    // Runs the listener's notifications for the events queued since the last call, in arrival
    // order, on the calling thread.
    virtual void DispatchQueued(InputActivityListener* listener) = 0;
    // The device that answers the query for kind 4 (invalid) with index -1: the mouse; null when
    // there is none.
    virtual MousePort* GetMouseDevice() = 0;
};

} // namespace Vant
