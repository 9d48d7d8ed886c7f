#include <gtest/gtest.h>

#include <string>

#include <lua.hpp>

#include "gameplay/vant/entity/lua/LuaEngineEventClasses.h"
#include "gameplay/vant/entity/lua/LuaEventValues.h"
#include "gameplay/vant/entity/tests/LuaEventClassTestSupport.h"
#include "vuz/vant/math/Vector3.h"

// Every engine event class of the table: defined under its name, printed with its address, and each
// getter reading its own member with the conversion of its type.
TEST(LuaEngineEventClasses, EveryGetterOfTheTableReadsItsMember) {
    ASSERT_EQ(Vant::CountLuaEngineEventClasses(), 28);
    LuaEventClassTestSupport::EventClassState classes;
    int checkedClasses = 0;
    VANT_LUA_ENGINE_EVENT_CLASSES(VANT_CHECK_LUA_EVENT_CLASS)
    EXPECT_EQ(checkedClasses, 28);
}

// Two events of one class print alike but for their addresses; a voting event with a database hands
// scripts that database's object.
TEST(LuaEngineEventClasses, TextFormAndDatabaseObjects) {
    LuaEventClassTestSupport::EventClassState classes;
    Vant::HourEvent first;
    Vant::HourEvent second;
    classes.Begin(first, "Vant::HourEvent", "HourEvent");
    const std::string firstText = classes.Evaluate("return tostring(ev)");
    classes.Begin(second, "Vant::HourEvent", "HourEvent");
    const std::string secondText = classes.Evaluate("return tostring(ev)");
    EXPECT_NE(firstText, secondText);
    EXPECT_EQ(firstText.substr(0, firstText.find(':')), secondText.substr(0, secondText.find(':')));

    Vant::Database database;
    Vant::GameStreamingVoteResultEvent vote;
    vote.m_database = &database;
    classes.Begin(vote, "Vant::GameStreamingVoteResultEvent", "GameStreamingVoteResultEvent");
    EXPECT_EQ(classes.Evaluate("return tostring(ev:GetDatabase() ~= nil)"), "true");
    EXPECT_EQ(classes.Evaluate("local d = ev:GetDatabase() return tostring(d == ev:GetDatabase())"), "true");
}

// A getter called without its object, on an object of another class or with extra arguments is a script
// error; the event is left alone.
TEST(LuaEngineEventClasses, MisusedGettersAreScriptErrors) {
    LuaEventClassTestSupport::EventClassState classes;
    Vant::HourEvent hour;
    hour.m_hour = 7;
    Vant::PhysicsSleepEvent sleep;
    classes.Begin(sleep, "Vant::PhysicsSleepEvent", "PhysicsSleepEvent");
    EXPECT_EQ(luaL_dostring(classes.state(), "sleeping = ev"), 0);
    classes.Begin(hour, "Vant::HourEvent", "HourEvent");
    const char* misuses[] = {"return ev.GetHour()", "return ev.GetHour(sleeping)", "return ev:GetHour(1)",
                             "return HourEvent()"};
    for (const char* chunk : misuses) {
        EXPECT_EQ(classes.Evaluate(chunk).rfind("error: ", 0), 0u) << chunk;
    }
    EXPECT_EQ(classes.Evaluate("return ev:GetHour()"), "7");
    EXPECT_EQ(hour.m_hour, 7);
}

TEST(LuaEngineEventClasses, Vector3ValuesBecomeTables) {
    lua_State* state = luaL_newstate();
    luaL_openlibs(state);
    Vant::PushVector3(state, Vant::Math::Vector3(1.5f, -2.0f, 0.25f));
    lua_setglobal(state, "one");
    Vant::Vector<Vant::Math::Vector3> three;
    three.push_back(Vant::Math::Vector3(1.0f, 2.0f, 3.0f));
    three.push_back(Vant::Math::Vector3(4.0f, 5.0f, 6.0f));
    three.push_back(Vant::Math::Vector3(7.0f, 8.0f, 9.5f));
    Vant::PushVector3List(state, three);
    lua_setglobal(state, "three");
    Vant::PushVector3List(state, Vant::Vector<Vant::Math::Vector3>());
    lua_setglobal(state, "none");
    ASSERT_EQ(luaL_dostring(state, R"(
        local function keys(t)
            local list = {}
            for k in pairs(t) do list[#list + 1] = tostring(k) end
            table.sort(list)
            return table.concat(list, ",")
        end
        local parts = {keys(one), one.x, one.y, one.z, getmetatable(one) == nil and "plain" or "meta",
                       keys(three), keys(three[1]), keys(three[3]), three[2].y, three[3].z, next(none) == nil and "empty" or "full"}
        for i, v in ipairs(parts) do parts[i] = tostring(v) end
        result = table.concat(parts, " ")
    )"),
              0)
        << lua_tostring(state, -1);
    lua_getglobal(state, "result");
    EXPECT_STREQ(lua_tostring(state, -1), "x,y,z 1.5 -2 0.25 plain 1,2,3 x,y,z x,y,z 5 9.5 empty");
    lua_close(state);
}
