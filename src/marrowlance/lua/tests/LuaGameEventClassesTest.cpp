#include <gtest/gtest.h>

#include <lua.hpp>

#include "gameplay/vant/entity/tests/LuaEventClassTestSupport.h"
#include "marrowlance/lua/LuaGameEventClasses.h"
#include "marrowlance/lua/LuaGameEventValues.h"

// A basket has nothing a script could read yet.
template <> struct LuaEventClassTestSupport::Probe<Marrowlance::ResourceBasket> {
    static void Fill(Marrowlance::ResourceBasket&, std::uint32_t) {}
    static bool Check(lua_State* state, const Marrowlance::ResourceBasket&) { return lua_isnil(state, -1); }
};

// Every game event class of the table: defined under its name, printed with its address, and each getter
// reading its own member with the conversion of its type (the names as they stand, misspellings included).
TEST(LuaGameEventClasses, EveryGetterOfTheTableReadsItsMember) {
    ASSERT_EQ(Marrowlance::CountLuaGameEventClasses(), 89);
    LuaEventClassTestSupport::EventClassState classes;
    int checkedClasses = 0;
    MARROWLANCE_LUA_GAME_EVENT_CLASSES(VANT_CHECK_LUA_EVENT_CLASS)
    EXPECT_EQ(checkedClasses, 89);
}

TEST(LuaGameEventClasses, DamageEventAsAHandlerSeesIt) {
    LuaEventClassTestSupport::EventClassState classes;
    Marrowlance::DamageEvent damage;
    damage.m_entity = Vant::Entity(0xFFFFFFFFu);
    damage.m_damageValue = 12.5f;
    damage.m_damageType = Vant::UtfString("fire");
    damage.m_effect = 65535;
    classes.Begin(damage, "Marrowlance::DamageEvent", "DamageEvent");
    EXPECT_EQ(classes.Evaluate("return string.format('%.0f %g %s %s %.0f', ev:GetEntity(), ev:GetDamageValue(), "
                               "ev:GetDamageType(), tostring(ev:GetDamageOverTime()), ev:GetEffect())"),
              "4294967295 12.5 fire false 65535");
    damage.m_damageType = Vant::UtfString();
    EXPECT_EQ(classes.Evaluate("return '[' .. ev:GetDamageType() .. ']'"), "[]");
    const std::string text = classes.Evaluate("return tostring(ev)");
    EXPECT_EQ(text.rfind("class Marrowlance::DamageEvent:0x", 0), 0u) << text;
}
