#pragma once

#include <cstdint>

#include "engine/vant/script/lua/State.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/script/LuaObject.h"
#include "vuz/vant/script/Timer.h"

namespace Vant {

// A state whose hooks call methods of its context, the script object that owns the machine: enter and exit
// with (object, state), execute with (object, state, time). The methods are found by name through normal
// Lua indexing when first needed, looked up again while missing, then kept. A run-time error in one takes
// the "LUA CRASH" path.
class LuaState : public State {
public:
    // The callback kinds of SetCallback.
    static constexpr int kCallbackEnter = 0;
    static constexpr int kCallbackExecute = 1;
    static constexpr int kCallbackExit = 2;

    // A hook named by a method of the context. A copy has the name only and looks the method up again.
    class StateFunction {
    public:
        StateFunction() = default;
        StateFunction(const StateFunction& other) : m_callbackName(other.m_callbackName) {}
        StateFunction& operator=(const StateFunction& other);
        StateFunction(StateFunction&&) noexcept = default;
        StateFunction& operator=(StateFunction&&) noexcept = default;

        const UtfString& GetCallbackName() const { return m_callbackName; }
        void SetCallbackName(UtfStringView name);
        bool IsResolved() const { return !m_function.IsNil(); }
        // Forgets the method found (and the state's Lua value), so that the next call looks again.
        void Clear();
        // Finds the method when needed; false when there is nothing to call.
        bool Resolve(LuaState& owner);
        // Calls the resolved method; `time` is the execute hook's argument, null for the others.
        void Call(const LuaState& owner, const float* time) const;

    private:
        friend void RegisterStateMachineTypes(TypeRegistry& registry);

        UtfString m_callbackName;
        // The owning state as a Lua value (which does not own it).
        LuaObject m_stateValue;
        LuaObject m_function;
        IdString m_scriptName;
    };

    LuaState() = default;
    LuaState(const LuaObject& context, UtfStringView name);
    // Everything but the methods found: names only, looked up again.
    LuaState(const LuaState& other) = default;
    LuaState& operator=(const LuaState&) = delete;
    ~LuaState() override;

    VANT_SELF_AWARE_TYPE(LuaState)

    void OnEnter() override;
    void OnExecute(float dt) override;
    void OnExit() override;

    // Kind 0 enter, 1 execute, 2 exit; other kinds do nothing.
    void SetCallback(int kind, UtfStringView name);
    const StateFunction& GetCallback(int kind) const;
    // Replaces the context; the methods are looked up again in it.
    void SetContext(const LuaObject& context);
    const LuaObject& GetContext() const { return m_context; }

    // Seconds since the state was entered.
    float GetDuration() const { return m_duration.timePassed; }
    // -1 without a limit.
    float GetDurationLimit() const { return m_hasDurationLimit ? m_duration.timeLimit : -1.0f; }
    // The state finishes once it has executed that long; counting starts again.
    void SetDurationLimit(float seconds);
    void ClearDurationLimit() { m_hasDurationLimit = false; }
    bool HasDurationLimit() const { return m_hasDurationLimit; }
    // The execute hook runs once the interval has passed since its last run (every update with 0), and is
    // given the interval.
    void SetUpdateInterval(float seconds);
    float GetUpdateInterval() const { return m_update.timeLimit; }
    std::uint32_t GetStateId() const { return m_stateId; }
    void SetStateId(std::uint32_t id) { m_stateId = id; }

private:
    friend void RegisterStateMachineTypes(TypeRegistry& registry);

    void Run(StateFunction& function, const float* time);

    Timer m_duration;
    bool m_hasDurationLimit = false;
    StateFunction m_onEnter;
    StateFunction m_onExecute;
    StateFunction m_onExit;
    std::uint32_t m_stateId = 0;
    LuaObject m_context;
    // Time passed since the last execute call, and the interval as its limit.
    Timer m_update;
};

} // namespace Vant
