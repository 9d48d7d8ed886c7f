#include "engine/vant/app/input/HeadlessInputContext.h"

#include <algorithm>

#include "engine/vant/app/framework/port/InputActivityListener.h"
#include "engine/vant/app/input/MouseCursorManager.h"
#include "vuz/vant/base/Allocator.h"

namespace Vant {
namespace {

constexpr ControllerId kHeadlessKeyboardId{ControllerType::KEYBOARD, 0};

} // namespace

// Queues the context's events like any listener and, when its owner dispatches, tells the watcher
// which kind of device was used.
class HeadlessInputContext::ActivityRelay final : public InputListener {
public:
    explicit ActivityRelay(InputActivityListener& target) : m_target(target) {}

    void OnKeyDown(const ControllerId& controller, KeyCode code) override {
        m_target.OnButtonPressed(static_cast<std::uint8_t>(controller.m_type), static_cast<std::uint32_t>(code));
    }
    void OnStick(const ControllerId& controller, std::int32_t stick, float x, float y) override {
        m_target.OnStickMoved(static_cast<std::uint8_t>(controller.m_type), static_cast<std::uint32_t>(stick), x, y);
    }
    void OnTrigger(const ControllerId& controller, std::int32_t trigger, float value) override {
        m_target.OnTriggerMoved(static_cast<std::uint8_t>(controller.m_type), static_cast<std::uint32_t>(trigger),
                                value);
    }

    InputActivityListener& GetTarget() const { return m_target; }

private:
    InputActivityListener& m_target;
};

HeadlessInputContext::HeadlessInputContext() : m_mouse(*this) {}

HeadlessInputContext::~HeadlessInputContext() {
    if (m_pointerAdded)
        MouseCursorManager::GetInstance()->UnregisterInputListener(*this);
    std::lock_guard<std::mutex> guard(m_relaysLock);
    for (UniquePtr<ActivityRelay>& relay : m_relays)
        InputContext::RemoveListener(relay.get());
}

void HeadlessInputContext::AddGamepadPointer() {
    // A context holds a listener once; a second framework start in the process must not add it again.
    if (m_pointerAdded)
        return;
    m_pointerAdded = true;
    MouseCursorManager::GetInstance()->RegisterInputListener(*this, &m_mouse);
}

void HeadlessInputContext::AddListener(InputActivityListener* listener) {
    if (!listener)
        return;
    std::lock_guard<std::mutex> guard(m_relaysLock);
    for (const UniquePtr<ActivityRelay>& relay : m_relays)
        if (&relay->GetTarget() == listener)
            return;
    m_relays.push_back(MakeUnique<ActivityRelay>(GetAllocatorCore(), *listener));
    InputContext::AddListener(m_relays.back().get());
}

void HeadlessInputContext::RemoveListener(InputActivityListener* listener) {
    std::lock_guard<std::mutex> guard(m_relaysLock);
    auto it = std::find_if(m_relays.begin(), m_relays.end(), [listener](const UniquePtr<ActivityRelay>& relay) {
        return &relay->GetTarget() == listener;
    });
    if (it == m_relays.end())
        return;
    InputContext::RemoveListener(it->get());
    m_relays.erase(it);
}

void HeadlessInputContext::DispatchQueued(InputActivityListener* listener) {
    ActivityRelay* found = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_relaysLock);
        for (const UniquePtr<ActivityRelay>& relay : m_relays)
            if (&relay->GetTarget() == listener)
                found = relay.get();
    }
    // Dispatched outside the lock: the watcher's callbacks may add or remove listeners. Only the
    // listener's owner removes it, on the thread that dispatches, so the relay stays alive.
    if (found)
        found->DispatchQueuedEvents();
}

void HeadlessInputContext::PressKey(KeyCode code) { SendKeyDown(kHeadlessKeyboardId, code); }

void HeadlessInputContext::ReleaseKey(KeyCode code) { SendKeyUp(kHeadlessKeyboardId, code); }

} // namespace Vant
