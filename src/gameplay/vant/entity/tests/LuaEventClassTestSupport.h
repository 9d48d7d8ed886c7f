#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <lua.hpp>
#include <luabind/luabind.hpp>
#include <luabind/object.hpp>

#include "engine/vant/entity/team/TeamId.h"
#include "gameplay/vant/entity/lua/LuaEventTable.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/math/Color.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeName.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/script/LuaRegistry.h"

namespace LuaEventClassTestSupport {

// A value of one member type that no other getter of the row holds (n counts the getters), and what the
// script must get for it. The first entity has all 32 bits set.
template <class V> struct Probe;

inline bool TopIsNumber(lua_State* state, double expected) {
    return lua_type(state, -1) == LUA_TNUMBER && lua_tonumber(state, -1) == expected;
}

template <> struct Probe<Vant::Entity> {
    static void Fill(Vant::Entity& value, std::uint32_t n) { value = Vant::Entity(0xFFFFFFFFu - n); }
    static bool Check(lua_State* state, const Vant::Entity& value) { return TopIsNumber(state, value.GetHandle()); }
};
template <> struct Probe<std::int32_t> {
    static void Fill(std::int32_t& value, std::uint32_t n) { value = -1000 - static_cast<std::int32_t>(n); }
    static bool Check(lua_State* state, std::int32_t value) { return TopIsNumber(state, value); }
};
template <> struct Probe<std::uint32_t> {
    static void Fill(std::uint32_t& value, std::uint32_t n) { value = 4000000000u + n; }
    static bool Check(lua_State* state, std::uint32_t value) { return TopIsNumber(state, value); }
};
template <> struct Probe<std::uint16_t> {
    static void Fill(std::uint16_t& value, std::uint32_t n) { value = static_cast<std::uint16_t>(65535u - n); }
    static bool Check(lua_State* state, std::uint16_t value) { return TopIsNumber(state, value); }
};
template <> struct Probe<float> {
    static void Fill(float& value, std::uint32_t n) { value = 0.5f + static_cast<float>(n); }
    static bool Check(lua_State* state, float value) { return TopIsNumber(state, value); }
};
template <> struct Probe<bool> {
    static void Fill(bool& value, std::uint32_t n) { value = n % 2 == 0; }
    static bool Check(lua_State* state, bool value) {
        return lua_type(state, -1) == LUA_TBOOLEAN && (lua_toboolean(state, -1) != 0) == value;
    }
};
// A zero byte inside: the script's string keeps it.
template <> struct Probe<Vant::UtfString> {
    static void Fill(Vant::UtfString& value, std::uint32_t n) {
        const std::string text = "v" + std::to_string(n) + std::string(1, '\0') + "z";
        value = Vant::UtfString(Vant::UtfStringView(text.data(), text.size()));
    }
    static bool Check(lua_State* state, const Vant::UtfString& value) {
        std::size_t length = 0;
        const char* text = lua_type(state, -1) == LUA_TSTRING ? lua_tolstring(state, -1, &length) : nullptr;
        return text && std::string(text, length) == std::string(value.data(), value.size()) && length > 3;
    }
};
template <> struct Probe<Vant::StringHash> {
    static void Fill(Vant::StringHash& value, std::uint32_t n) { value = Vant::StringHash(0xF0000000u + n); }
    static bool Check(lua_State* state, const Vant::StringHash& value) { return TopIsNumber(state, value.GetHash()); }
};
template <> struct Probe<Vant::IdString> {
    static void Fill(Vant::IdString& value, std::uint32_t n) { value = Vant::IdString(0xD0000000u + n); }
    static bool Check(lua_State* state, const Vant::IdString& value) { return TopIsNumber(state, value.GetHash()); }
};
template <> struct Probe<Vant::TeamId> {
    static void Fill(Vant::TeamId& value, std::uint32_t n) { value = Vant::TeamId(0xE0000000u + n); }
    static bool Check(lua_State* state, const Vant::TeamId& value) { return TopIsNumber(state, value.GetValue()); }
};
template <> struct Probe<Vant::Color> {
    static void Fill(Vant::Color& value, std::uint32_t n) {
        const float base = static_cast<float>(n);
        value = Vant::Color{base, base + 0.25f, base + 0.5f, base + 0.75f};
    }
    static bool Check(lua_State* state, const Vant::Color& value) {
        if (!lua_istable(state, -1))
            return false;
        const char* keys[] = {"r", "g", "b", "a"};
        const float expected[] = {value.r, value.g, value.b, value.a};
        for (int i = 0; i < 4; ++i) {
            lua_getfield(state, -1, keys[i]);
            const bool same = TopIsNumber(state, expected[i]);
            lua_pop(state, 1);
            if (!same)
                return false;
        }
        return true;
    }
};
// No database: nil.
template <> struct Probe<Vant::Database*> {
    static void Fill(Vant::Database*& value, std::uint32_t) { value = nullptr; }
    static bool Check(lua_State* state, Vant::Database*) { return lua_isnil(state, -1); }
};

// A Lua state with every queued class of the process, and the checks of one event class at a time.
class EventClassState {
public:
    EventClassState() : m_state(luaL_newstate()) {
        luaL_openlibs(m_state);
        luabind::open(m_state);
        Vant::LuaRegistry::GetInstance().RegisterAll(m_state, *Vant::TypeRegistry::GetInstance());
    }
    ~EventClassState() { lua_close(m_state); }
    EventClassState(const EventClassState&) = delete;
    EventClassState& operator=(const EventClassState&) = delete;

    lua_State* state() const { return m_state; }

    // Hands the event to the state as the global `ev` the way a dispatch does, and checks its class and
    // its text form.
    template <class T> void Begin(T& event, const char* qualifiedName, const char* scriptName) {
        m_getters = 0;
        Vant::LuaConverterFn converter = Vant::LuaRegistry::GetInstance().GetConverter(Vant::TypeHashOf<T>());
        ASSERT_NE(converter, nullptr) << scriptName;
        luabind::object value = converter(m_state, reinterpret_cast<Vant::SelfAwareType*>(&event));
        value.push(m_state);
        lua_setglobal(m_state, "ev");
        lua_getglobal(m_state, scriptName);
        EXPECT_FALSE(lua_isnil(m_state, -1)) << scriptName << " is not defined";
        lua_pop(m_state, 1);

        char address[32];
        std::snprintf(address, sizeof address, "%p", static_cast<void*>(&event));
        EXPECT_EQ(Evaluate("return tostring(ev)"), std::string("class ") + qualifiedName + ":" + address);
    }

    // Fills the member with a value of its own and checks what the getter gives.
    template <class V> void Getter(const char* scriptName, const char* getter, V& member) {
        Probe<V>::Fill(member, m_getters++);
        const std::string chunk = std::string("return ev:") + getter + "()";
        const int top = lua_gettop(m_state);
        if (luaL_loadstring(m_state, chunk.c_str()) != 0 || lua_pcall(m_state, 0, 1, 0) != 0) {
            ADD_FAILURE() << scriptName << ":" << getter << " failed: " << lua_tostring(m_state, -1);
        } else {
            EXPECT_TRUE(Probe<V>::Check(m_state, member))
                << scriptName << ":" << getter << " gave " << luaL_typename(m_state, -1);
        }
        lua_settop(m_state, top);
    }

    // The text of a chunk's one result; the error text when it fails.
    std::string Evaluate(const char* chunk) {
        const int top = lua_gettop(m_state);
        std::string text;
        if (luaL_loadstring(m_state, chunk) != 0 || lua_pcall(m_state, 0, 1, 0) != 0)
            text = std::string("error: ") + lua_tostring(m_state, -1);
        else if (const char* result = lua_tostring(m_state, -1))
            text = result;
        lua_settop(m_state, top);
        return text;
    }

private:
    lua_State* m_state;
    std::uint32_t m_getters = 0;
};

} // namespace LuaEventClassTestSupport

// Expands a table row into the checks of its class: use as TABLE(VANT_CHECK_LUA_EVENT_CLASS) with an
// EventClassState named `classes` in scope.
#define VANT_CHECK_LUA_EVENT_G(getter, member) classes.Getter(scriptName, #getter, event.member);
#define VANT_CHECK_LUA_EVENT_CLASS(ns, name, ...)                                                                      \
    {                                                                                                                  \
        SCOPED_TRACE(#name);                                                                                           \
        const char* scriptName = #name;                                                                                \
        ns::name event{};                                                                                              \
        classes.Begin(event, #ns "::" #name, scriptName);                                                              \
        VANT_LUA_EVENT_EACH(VANT_CHECK_LUA_EVENT_, __VA_ARGS__)                                                        \
        ++checkedClasses;                                                                                              \
    }
