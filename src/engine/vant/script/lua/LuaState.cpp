#include "engine/vant/script/lua/LuaState.h"

#include <lua.hpp>
#include <luabind/detail/pcall.hpp>

#include "engine/vant/script/lua/LuaStateMachine.h"
#include "vuz/vant/script/Lua.h"
#include "vuz/vant/script/LuaCallScope.h"

namespace Vant {
namespace {

// context[key], metamethods included: the context and the key are the arguments.
int IndexLuaStateContext(lua_State* state) {
    lua_gettable(state, 1);
    return 1;
}

} // namespace

LuaState::StateFunction& LuaState::StateFunction::operator=(const StateFunction& other) {
    if (this != &other) {
        Clear();
        m_callbackName = other.m_callbackName;
    }
    return *this;
}

void LuaState::StateFunction::SetCallbackName(UtfStringView name) {
    m_callbackName = name;
    Clear();
}

void LuaState::StateFunction::Clear() {
    m_function.Reset();
    m_stateValue.Reset();
    m_scriptName = IdString();
}

bool LuaState::StateFunction::Resolve(LuaState& owner) {
    if (m_callbackName.empty()) {
        Clear();
        return false;
    }
    if (IsResolved())
        return true;
    const LuaObject& context = owner.GetContext();
    lua_State* state = context.GetState();
    if (!state)
        return false;
    const int top = lua_gettop(state);
    lua_pushcfunction(state, &IndexLuaStateContext);
    context.Push();
    lua_pushlstring(state, m_callbackName.data(), m_callbackName.size());
    if (luabind::detail::pcall(state, 2, 1) != 0)
        OnLuaError(state);
    if (lua_isnil(state, -1)) {
        // Not there yet: looked up again at the next call.
        lua_settop(state, top);
        return false;
    }
    m_scriptName = context.GetScriptName();
    m_function = LuaObject::FromTop(state, m_scriptName);
    PushLuaStateValue(state, &owner);
    m_stateValue = LuaObject::FromTop(state, m_scriptName);
    lua_settop(state, top);
    return true;
}

void LuaState::StateFunction::Call(const LuaState& owner, const float* time) const {
    lua_State* state = m_function.GetState();
    LuaCallScope scope(StringHash(m_scriptName.GetHash()));
    const int top = lua_gettop(state);
    m_function.Push();
    owner.GetContext().Push();
    m_stateValue.Push();
    int arguments = 2;
    if (time) {
        lua_pushnumber(state, *time);
        ++arguments;
    }
    // A run-time error never comes back: the message handler ends the process.
    if (luabind::detail::pcall(state, arguments, 0) != 0)
        OnLuaError(state);
    lua_settop(state, top);
}

LuaState::LuaState(const LuaObject& context, UtfStringView name) : State(name), m_context(context) {}

LuaState::~LuaState() = default;

void LuaState::Run(StateFunction& function, const float* time) {
    if (function.Resolve(*this))
        function.Call(*this, time);
}

void LuaState::OnEnter() {
    // A limit set before the enter is dropped: scripts set limits in their enter hook.
    m_duration.timePassed = 0.0f;
    m_hasDurationLimit = false;
    Run(m_onEnter, nullptr);
}

void LuaState::OnExecute(float dt) {
    m_duration.timePassed += dt;
    m_update.timePassed += dt;
    if (m_update.timePassed >= m_update.timeLimit && m_onExecute.Resolve(*this)) {
        const float time = m_update.timeLimit > 0.0f ? m_update.timeLimit : dt;
        m_onExecute.Call(*this, &time);
        // Reset, not reduced by the interval.
        m_update.timePassed = 0.0f;
    }
    if (m_hasDurationLimit && !(m_duration.timeLimit > m_duration.timePassed))
        m_status = kStatusFinished;
}

void LuaState::OnExit() { Run(m_onExit, nullptr); }

void LuaState::SetCallback(int kind, UtfStringView name) {
    switch (kind) {
    case kCallbackEnter:
        m_onEnter.SetCallbackName(name);
        break;
    case kCallbackExecute:
        m_onExecute.SetCallbackName(name);
        break;
    case kCallbackExit:
        m_onExit.SetCallbackName(name);
        break;
    default:
        break;
    }
}

const LuaState::StateFunction& LuaState::GetCallback(int kind) const {
    return kind == kCallbackEnter ? m_onEnter : kind == kCallbackExecute ? m_onExecute : m_onExit;
}

void LuaState::SetContext(const LuaObject& context) {
    m_context = context;
    m_onEnter.Clear();
    m_onExecute.Clear();
    m_onExit.Clear();
}

void LuaState::SetDurationLimit(float seconds) {
    m_duration.timeLimit = seconds;
    m_hasDurationLimit = true;
    m_duration.timePassed = 0.0f;
}

void LuaState::SetUpdateInterval(float seconds) {
    m_update.timeLimit = seconds;
    m_update.timePassed = 0.0f;
}

} // namespace Vant
