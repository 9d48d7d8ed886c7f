#include "engine/vant/app/input/InputListener.h"

#include <algorithm>
#include <utility>

#include "vuz/vant/base/Errors.h"

namespace Vant {

InputListener::InputListener(std::size_t capacity) : m_capacity(capacity == 0 ? 1 : capacity) {
    m_eventQueue.reserve(m_capacity);
    m_dispatching.reserve(m_capacity);
}

InputListener::~InputListener() = default;

void InputListener::OnMouseMove(float, float, float, float) {}
void InputListener::OnMouseWheel(float) {}
void InputListener::OnKeyDown(const ControllerId&, KeyCode) {}
void InputListener::OnKeyUp(const ControllerId&, KeyCode) {}
void InputListener::OnTextBegin() {}
void InputListener::OnReserved6(const UtfString&, const UtfString&) {}
void InputListener::OnText(const UtfString&, const UtfString&) {}
void InputListener::OnReserved8(const ControllerId&, std::int32_t, std::int32_t, std::int32_t) {}
void InputListener::OnReserved9(const ControllerId&, std::int32_t, std::int32_t, std::int32_t) {}
void InputListener::OnReserved10(const ControllerId&, std::int32_t, std::int32_t, std::int32_t) {}
void InputListener::OnStick(const ControllerId&, std::int32_t, float, float) {}
void InputListener::OnTrigger(const ControllerId&, std::int32_t, float) {}
void InputListener::OnControllerConnection(const ControllerId&, std::int32_t) {}

std::size_t InputListener::GetQueuedCount() const {
    std::lock_guard<std::mutex> guard(m_queueLock);
    return m_eventQueue.size();
}

void InputListener::Enqueue(const InputEvent& event) {
    std::lock_guard<std::mutex> guard(m_queueLock);
    if (m_eventQueue.size() >= m_capacity)
        m_eventQueue.pop_back();
    m_eventQueue.push_back(event);
}

void InputListener::Deactivate() {
    m_active.store(false, std::memory_order_release);
    // A dispatch in progress holds no queue lock while its callbacks run, so this only waits for a
    // broadcast's append; the running dispatch stops on the flag.
    std::unique_lock<std::mutex> guard(m_queueLock, std::try_to_lock);
    if (guard.owns_lock())
        m_eventQueue.clear();
}

void InputListener::DispatchQueuedEvents() {
    std::unique_lock<std::mutex> dispatch(m_dispatchLock, std::try_to_lock);
    if (!dispatch.owns_lock())
        return;
    {
        std::lock_guard<std::mutex> guard(m_queueLock);
        // Both vectors hold the reserved capacity, so the swap never allocates.
        m_dispatching.swap(m_eventQueue);
    }
    for (const InputEvent& event : m_dispatching) {
        Deliver(event);
        if (!IsActive())
            break;
    }
    m_dispatching.clear();
}

void InputListener::Deliver(const InputEvent& event) {
    switch (event.kind) {
    case InputEventKind::MouseMove:
        OnMouseMove(event.x, event.y, event.dx, event.dy);
        break;
    case InputEventKind::MouseWheel:
        OnMouseWheel(event.value);
        break;
    case InputEventKind::KeyDown:
        OnKeyDown(event.controller, event.code);
        break;
    case InputEventKind::KeyUp:
        OnKeyUp(event.controller, event.code);
        break;
    case InputEventKind::TextBegin:
        OnTextBegin();
        break;
    case InputEventKind::Reserved6:
        OnReserved6(event.first, event.second);
        break;
    case InputEventKind::Text:
        OnText(event.first, event.second);
        break;
    case InputEventKind::Reserved8:
        OnReserved8(event.controller, event.code, event.index, event.extra);
        break;
    case InputEventKind::Reserved9:
        OnReserved9(event.controller, event.code, event.index, event.extra);
        break;
    case InputEventKind::Reserved10:
        OnReserved10(event.controller, event.code, event.index, event.extra);
        break;
    case InputEventKind::Stick:
        OnStick(event.controller, event.index, event.x, event.y);
        break;
    case InputEventKind::Trigger:
        OnTrigger(event.controller, event.index, event.value);
        break;
    case InputEventKind::ControllerConnection:
        OnControllerConnection(event.controller, event.index);
        break;
    }
}

InputContext::~InputContext() = default;

void InputContext::AddListener(InputListener* listener) {
    if (!listener)
        return;
    std::lock_guard<std::mutex> guard(m_listenersLock);
    if (std::find(m_inputListeners.begin(), m_inputListeners.end(), listener) != m_inputListeners.end())
        Abort("std::find( m_inputListeners.begin(), m_inputListeners.end(), listener ) == m_inputListeners.end()",
              "vuz/vant/input/detail/InputContextImpl:52");
    m_inputListeners.push_back(listener);
    listener->m_active.store(true, std::memory_order_release);
}

void InputContext::RemoveListener(InputListener* listener) {
    if (!listener)
        return;
    std::lock_guard<std::mutex> guard(m_listenersLock);
    m_inputListeners.erase(std::remove(m_inputListeners.begin(), m_inputListeners.end(), listener),
                           m_inputListeners.end());
    listener->Deactivate();
}

std::size_t InputContext::GetListenerCount() const {
    std::lock_guard<std::mutex> guard(m_listenersLock);
    return m_inputListeners.size();
}

void InputContext::Broadcast(const InputEvent& event) {
    std::lock_guard<std::mutex> guard(m_listenersLock);
    for (InputListener* listener : m_inputListeners)
        listener->Enqueue(event);
}

void InputContext::SendMouseMove(float x, float y, float dx, float dy) {
    InputEvent event;
    event.kind = InputEventKind::MouseMove;
    event.x = x;
    event.y = y;
    event.dx = dx;
    event.dy = dy;
    Broadcast(event);
}

void InputContext::SendMouseWheel(float delta) {
    InputEvent event;
    event.kind = InputEventKind::MouseWheel;
    event.value = delta;
    Broadcast(event);
}

void InputContext::SendKeyDown(const ControllerId& controller, KeyCode code) {
    InputEvent event;
    event.kind = InputEventKind::KeyDown;
    event.controller = controller;
    event.code = code;
    Broadcast(event);
}

void InputContext::SendKeyUp(const ControllerId& controller, KeyCode code) {
    InputEvent event;
    event.kind = InputEventKind::KeyUp;
    event.controller = controller;
    event.code = code;
    Broadcast(event);
}

void InputContext::SendTextBegin() {
    InputEvent event;
    event.kind = InputEventKind::TextBegin;
    Broadcast(event);
}

void InputContext::SendText(const UtfString& first, const UtfString& second) {
    InputEvent event;
    event.kind = InputEventKind::Text;
    event.first = first;
    event.second = second;
    Broadcast(event);
}

void InputContext::SendStick(const ControllerId& controller, std::int32_t stick, float x, float y) {
    InputEvent event;
    event.kind = InputEventKind::Stick;
    event.controller = controller;
    event.index = stick;
    event.x = x;
    event.y = y;
    Broadcast(event);
}

void InputContext::SendTrigger(const ControllerId& controller, std::int32_t trigger, float value) {
    InputEvent event;
    event.kind = InputEventKind::Trigger;
    event.controller = controller;
    event.index = trigger;
    event.value = value;
    Broadcast(event);
}

void InputContext::SendControllerConnection(const ControllerId& controller, std::int32_t state) {
    InputEvent event;
    event.kind = InputEventKind::ControllerConnection;
    event.controller = controller;
    event.index = state;
    Broadcast(event);
}

} // namespace Vant
