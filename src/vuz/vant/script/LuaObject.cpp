#include "vuz/vant/script/LuaObject.h"

#include <cstddef>
#include <utility>

#include <lua.hpp>
#include <luabind/detail/pcall.hpp>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/script/Lua.h"
#include "vuz/vant/script/LuaCallScope.h"

namespace Vant {

LuaObject LuaObject::FromTop(lua_State* state, IdString scriptName) {
    LuaObject object;
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        return object;
    }
    object.m_state = state;
    object.m_reference = luaL_ref(state, LUA_REGISTRYINDEX);
    object.m_scriptName = scriptName;
    return object;
}

LuaObject LuaObject::FromIndex(lua_State* state, int index, IdString scriptName) {
    lua_pushvalue(state, index);
    return FromTop(state, scriptName);
}

LuaObject::LuaObject(const LuaObject& other) : m_scriptName(other.m_scriptName) {
    if (other.m_state) {
        other.Push();
        m_state = other.m_state;
        m_reference = luaL_ref(m_state, LUA_REGISTRYINDEX);
    }
}

LuaObject::LuaObject(LuaObject&& other) noexcept
    : m_state(std::exchange(other.m_state, nullptr)), m_reference(std::exchange(other.m_reference, kNoReference)),
      m_scriptName(other.m_scriptName) {}

LuaObject& LuaObject::operator=(const LuaObject& other) {
    if (this != &other) {
        LuaObject copy(other);
        *this = std::move(copy);
    }
    return *this;
}

LuaObject& LuaObject::operator=(LuaObject&& other) noexcept {
    if (this != &other) {
        Reset();
        m_state = std::exchange(other.m_state, nullptr);
        m_reference = std::exchange(other.m_reference, kNoReference);
        m_scriptName = other.m_scriptName;
    }
    return *this;
}

LuaObject::~LuaObject() { Reset(); }

void LuaObject::Push() const {
    if (m_state)
        lua_rawgeti(m_state, LUA_REGISTRYINDEX, m_reference);
}

LuaObject LuaObject::Call() const {
    if (!m_state)
        return LuaObject();
    LuaCallScope scope(StringHash(m_scriptName.GetHash()));
    const int top = lua_gettop(m_state);
    Push();
    // A run-time error never comes back: the message handler ends the process.
    if (luabind::detail::pcall(m_state, 0, 1) != 0)
        OnLuaError(m_state);
    LuaObject result = FromTop(m_state, m_scriptName);
    lua_settop(m_state, top);
    return result;
}

void LuaObject::Reset() {
    if (m_state)
        luaL_unref(m_state, LUA_REGISTRYINDEX, m_reference);
    m_state = nullptr;
    m_reference = kNoReference;
}

void RegisterLuaObjectType(TypeRegistry& registry) {
    Type* type = registry.GetType<LuaObject>();
    if (type->FindField("script_name"))
        return;
    type->AddField<IdString>("script_name", offsetof(LuaObject, m_scriptName));
    TypeRegistry::RefreshTypeFlags(*type);
}

VANT_QUEUE_TYPE_REGISTRATION(LuaObject, &RegisterLuaObjectType);

} // namespace Vant
