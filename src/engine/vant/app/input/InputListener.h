#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "engine/vant/app/input/InputEvent.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class InputContext;

// Base of the receivers of input. A context queues events into the listener from any thread; the
// owner calls DispatchQueuedEvents on its own thread, which runs one callback per event in arrival
// order. The callbacks are empty here: a receiver overrides those it needs.
class InputListener {
public:
    static constexpr std::size_t kDefaultQueueCapacity = 512;

    // The queue is reserved once and never grows; a capacity of 0 is taken as 1 so that the newest
    // event always has a place.
    explicit InputListener(std::size_t capacity = kDefaultQueueCapacity);
    InputListener(const InputListener&) = delete;
    InputListener& operator=(const InputListener&) = delete;
    // Does not leave a context: owners remove the listener first.
    virtual ~InputListener();

    // Pointer position and its movement, as fractions of the client area.
    virtual void OnMouseMove(float x, float y, float dx, float dy);
    virtual void OnMouseWheel(float delta);
    virtual void OnKeyDown(const ControllerId& controller, KeyCode code);
    virtual void OnKeyUp(const ControllerId& controller, KeyCode code);
    virtual void OnTextBegin();
    virtual void OnReserved6(const UtfString& first, const UtfString& second);
    virtual void OnText(const UtfString& first, const UtfString& second);
    virtual void OnReserved8(const ControllerId& id, std::int32_t a, std::int32_t b, std::int32_t c);
    virtual void OnReserved9(const ControllerId& id, std::int32_t a, std::int32_t b, std::int32_t c);
    virtual void OnReserved10(const ControllerId& id, std::int32_t a, std::int32_t b, std::int32_t c);
    // A stick's deflection (0 left, 1 right), each axis -1 to 1, y positive upward.
    virtual void OnStick(const ControllerId& controller, std::int32_t stick, float x, float y);
    virtual void OnTrigger(const ControllerId& controller, std::int32_t trigger, float value);
    // state 0 connected, 1 disconnected.
    virtual void OnControllerConnection(const ControllerId& controller, std::int32_t state);

    // Delivers the events queued since the last call and empties the queue. Delivery stops after
    // the callback during which the listener was removed from its context. A call made while this
    // listener is already dispatching (from a callback, or from another thread) returns at once and
    // leaves the events for the next call.
    virtual void DispatchQueuedEvents();

    bool IsActive() const { return m_active.load(std::memory_order_acquire); }
    std::size_t GetQueuedCount() const;
    std::size_t GetQueueCapacity() const { return m_capacity; }

private:
    friend class InputContext;

    // A full queue gives up its newest event for the arriving one.
    void Enqueue(const InputEvent& event);
    void Deliver(const InputEvent& event);
    void Deactivate();

    std::size_t m_capacity;
    Vector<InputEvent> m_eventQueue;
    // The events of the running dispatch: taken out of the queue so that callbacks run without the
    // queue lock, and a broadcast never waits on a callback.
    Vector<InputEvent> m_dispatching;
    mutable std::mutex m_queueLock;
    std::mutex m_dispatchLock;
    std::atomic<bool> m_active{false};
};

// The base of a platform's input context: the listeners it posts to, in order of addition, and the
// broadcasts its devices call. The context does not own its listeners.
class InputContext {
public:
    InputContext() = default;
    InputContext(const InputContext&) = delete;
    InputContext& operator=(const InputContext&) = delete;
    virtual ~InputContext();

    // Adding a listener twice is a programming error and ends the process.
    virtual void AddListener(InputListener* listener);
    // Removes every entry of the listener (none is no error) and deactivates it; its queue is
    // emptied unless it is dispatching right now, in which case that dispatch stops after the
    // current callback and drops the rest.
    virtual void RemoveListener(InputListener* listener);
    virtual KeyCode MapKeyCode(KeyCode code) const { return code; }

    void SendMouseMove(float x, float y, float dx, float dy);
    void SendMouseWheel(float delta);
    void SendKeyDown(const ControllerId& controller, KeyCode code);
    void SendKeyUp(const ControllerId& controller, KeyCode code);
    void SendTextBegin();
    void SendText(const UtfString& first, const UtfString& second);
    void SendStick(const ControllerId& controller, std::int32_t stick, float x, float y);
    void SendTrigger(const ControllerId& controller, std::int32_t trigger, float value);
    void SendControllerConnection(const ControllerId& controller, std::int32_t state);

    std::size_t GetListenerCount() const;

private:
    void Broadcast(const InputEvent& event);

    Vector<InputListener*> m_inputListeners;
    mutable std::mutex m_listenersLock;
};

} // namespace Vant
