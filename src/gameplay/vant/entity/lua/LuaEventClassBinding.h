#pragma once

// For the units that bind event classes only: it brings luabind in. Each such unit expands a table of
// rows X(namespace, class, G(getter, member)...) with VANT_BIND_LUA_EVENT_CLASS.

#include <lua.hpp>
#include <luabind/class.hpp>
#include <luabind/object.hpp>
#include <luabind/scope.hpp>

#include "gameplay/vant/entity/lua/LuaEventTable.h"
#include "gameplay/vant/entity/lua/LuaEventValues.h"
#include "vuz/vant/reflection/SelfAwareType.h"
#include "vuz/vant/reflection/TypeName.h"
#include "vuz/vant/script/LuaRegistry.h"

namespace Vant {

// The namespace-qualified name an event prints as; given by each bound class.
template <class T> struct LuaEventQualifiedName;

// "__tostring" of an event class.
template <class T> void LuaToString(lua_State* state, const T& event) {
    PushLuaEventText(state, LuaEventQualifiedName<T>::kValue, &event);
}

// A getter: one member of the event, converted for the script. The event stays where it is.
template <class T, auto Member> void LuaEventGet(lua_State* state, const T& event) {
    PushLuaEventValue(state, event.*Member);
}

// Hands an event to scripts by reference: the script object owns nothing.
template <class T> luabind::object ConvertLuaEvent(lua_State* state, SelfAwareType* object) {
    if (!object) {
        lua_pushnil(state);
        luabind::object nil(luabind::from_stack(state, -1));
        lua_pop(state, 1);
        return nil;
    }
    return luabind::object(state, reinterpret_cast<const T*>(object));
}

// Defines the script class of T in the state.
template <class T> void RegisterLuaClass(lua_State* state);

} // namespace Vant

#define VANT_LUA_EVENT_BIND_G(getter, member) .def(#getter, &::Vant::LuaEventGet<Bound, &Bound::member>)

// One row of an event table: the class definition and its queue entry with the converter.
#define VANT_BIND_LUA_EVENT_CLASS(ns, name, ...)                                                                       \
    template <> struct Vant::LuaEventQualifiedName<ns::name> {                                                         \
        static constexpr const char* kValue = #ns "::" #name;                                                          \
    };                                                                                                                 \
    template <> void Vant::RegisterLuaClass<ns::name>(lua_State * state) {                                             \
        using Bound = ns::name;                                                                                        \
        luabind::module(state)[luabind::class_<Bound>(#name).def("__tostring", &::Vant::LuaToString<Bound>)            \
                                   VANT_LUA_EVENT_EACH(VANT_LUA_EVENT_BIND_, __VA_ARGS__)];                            \
    }                                                                                                                  \
    static const ::Vant::StaticLuaRegistration g_luaEventClassQueued##name(                                            \
        ::Vant::TypeHashOf<ns::name>(), &::Vant::RegisterLuaClass<ns::name>, &::Vant::ConvertLuaEvent<ns::name>);
