#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/save/ControllerId.h"
#include "vuz/vant/save/User.h"

namespace Vant {

class ActionMapperStack;

// The hub between raw input and the action mappers: one mapper stack for the default user and one
// per signed-in user. Input events are queued from any thread and delivered by Update, on the
// thread that calls it, to the mappers of the stacks of the event's device from the highest
// priority down, until one consumes the event.
class ActionContext {
public:
    // One queued input event.
    struct InputEvent {
        enum Kind : std::int32_t { kMouseMove, kMouseWheel, kKeyDown, kKeyUp, kStick, kTrigger };
        Kind kind = kKeyDown;
        ControllerId device;
        // Key, stick or trigger.
        std::int32_t code = 0;
        float x = 0.0f;
        float y = 0.0f;
        float dx = 0.0f;
        float dy = 0.0f;
    };

    // Sign-in event kinds.
    static constexpr std::int32_t kUserSignedIn = 0;
    static constexpr std::int32_t kUserSignedOut = 1;
    // No virtual direction key held.
    static constexpr std::int32_t kNoDirectionKey = 1024;
    static constexpr std::size_t kEventQueueCapacity = 512;

    ActionContext();
    virtual ~ActionContext();
    ActionContext(const ActionContext&) = delete;
    ActionContext& operator=(const ActionContext&) = delete;

    // The process-wide context, made on first use.
    static ActionContext* GetInstance();

    // Empty when there is no stack of that name.
    SharedPtr<ActionMapperStack> GetStack(const UtfString& name) const;
    SharedPtr<ActionMapperStack> FindMapper(const UtfString& name) const { return GetStack(name); }
    // The stack of the empty name.
    SharedPtr<ActionMapperStack> GetDefaultMapper() const;
    // A new stack named by the user's id; empty when that name has a stack already.
    SharedPtr<ActionMapperStack> AddStack(const User& user);
    // The default stack, then the stack of the user who owns the device, when there is one.
    Vector<SharedPtr<ActionMapperStack>> GetStacksForDevice(const ControllerId& device) const;
    // The last created stack first.
    void ForEachStack(const std::function<void(const UtfString& name, ActionMapperStack& stack)>& function) const;
    void SetMouseScale(float factor) { m_mouseScale = factor; }
    float GetMouseScale() const { return m_mouseScale; }
    // A stick deflected less than this counts as centred.
    void SetStickDeadZone(float radius) { m_stickDeadZone = radius; }
    float GetStickDeadZone() const { return m_stickDeadZone; }

    void DispatchKey(const ControllerId& device, std::int32_t keyCode, bool pressed);
    void DispatchStickAxis(const ControllerId& device, std::int32_t stickNo, std::int32_t axis, float value);
    void DispatchTrigger(const ControllerId& device, std::int32_t triggerCode, float value);
    void DispatchMouseMove(float x, float y, float deltaX, float deltaY);
    void DispatchMouseWheel(float value);
    void UpdateStickDirectionKeys(const ControllerId& device, std::int32_t stickNo, float x, float y);

    // Input callbacks, run for the queued events by DispatchQueuedEvents.
    virtual void OnMouseMove(float x, float y, float dx, float dy);
    virtual void OnMouseWheel(float delta);
    virtual void OnKeyDown(const ControllerId& device, std::int32_t code);
    virtual void OnKeyUp(const ControllerId& device, std::int32_t code);
    virtual void OnStick(const ControllerId& device, std::int32_t stick, float x, float y);
    virtual void OnTrigger(const ControllerId& device, std::int32_t trigger, float value);

    // Any thread. A full queue drops its newest event to make room, so it keeps the oldest and
    // always ends with the latest.
    void PostEvent(const InputEvent& event);
    void DispatchQueuedEvents();

    // Once per update of the state that drives input.
    virtual void Update(float frameTime);

    // Signed in: a stack for the user; signed out: the user's stack goes.
    virtual void OnUserEvent(const User& user, std::int32_t kind);

private:
    struct StackEntry {
        SharedPtr<ActionMapperStack> stack;
        UtfString name;
    };
    struct DirectionKey {
        ControllerType type;
        std::uint64_t id;
        std::int32_t stick;

        friend bool operator<(const DirectionKey& a, const DirectionKey& b) {
            if (a.type != b.type)
                return a.type < b.type;
            if (a.id != b.id)
                return a.id < b.id;
            return a.stick < b.stick;
        }
    };

    Vector<StackEntry> m_stacks;
    FlatMap<DirectionKey, std::int32_t> m_directionKeys;
    float m_mouseDeltaX = 0.0f;
    float m_mouseDeltaY = 0.0f;
    float m_mouseX = 0.0f;
    float m_mouseY = 0.0f;
    float m_wheel = 0.0f;
    float m_verticalFactor = -1.0f;
    float m_stickDeadZone = 0.2f;
    float m_mouseScale = 1.0f;
    // The signed-in users, for the owner of a device.
    Vector<User> m_users;
    Vector<InputEvent> m_eventQueue;
    std::mutex m_queueLock;
};

} // namespace Vant
