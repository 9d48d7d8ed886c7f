#include <gtest/gtest.h>

#include <cstring>

#include "engine/vant/entity/event/LuaGlobalEvent.h"
#include "engine/vant/entity/event/SetTimerRequest.h"
#include "engine/vant/entity/event/TimerElapsedEvent.h"
#include "gameplay/vant/entity/lua/LuaScriptSettings.h"
#include "gameplay/vant/entity/tests/LuaSystemTestSupport.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/event/EventTypeId.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/Type.h"

// Every setting is known by name with flags 4 and its default; the immune colour reads them.
TEST(LuaScriptSettings, VariablesAreRegisteredByNameWithTheirDefaults) {
    Vant::GetShowLuaNamesVariable();
    struct Row {
        const char* name;
        const char* text;
    };
    const Row rows[] = {{"timeofday_day_duration", "12"},
                        {"damage_highlight_immune_r", "0.100000001"},
                        {"damage_highlight_immune_g", "0.100000001"},
                        {"damage_highlight_immune_b", "0.100000001"},
                        {"damage_highlight_immune_a", "0.800000012"},
                        {"r_show_lua_names", "0"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Vant::ConfigVariableBase* variable =
            Vant::ConfigVarRegistry::GetInstance()->Find(Vant::UtfStringView(row.name));
        ASSERT_NE(variable, nullptr);
        EXPECT_EQ(variable->GetFlags(), Vant::kConfigFlagDebug);
        EXPECT_STREQ(variable->GetDefaultString().c_str(), row.text);
    }
    EXPECT_EQ(Vant::ConfigVarRegistry::GetInstance()->Find(Vant::UtfStringView("r_show_lua_names")),
              &Vant::GetShowLuaNamesVariable());
    const Vant::DamageHighlightImmuneColor color = Vant::GetDamageHighlightImmuneColor();
    EXPECT_FLOAT_EQ(color.r, 0.1f);
    EXPECT_FLOAT_EQ(color.g, 0.1f);
    EXPECT_FLOAT_EQ(color.b, 0.1f);
    EXPECT_FLOAT_EQ(color.a, 0.8f);
}

TEST(LuaScriptSettings, DayLengthGivesTheClockRateAndANonPositiveOneStopsIt) {
    struct Row {
        float minutes, rate;
    };
    for (const Row& row : {Row{24.0f, 60.0f}, Row{12.0f, 120.0f}, Row{1440.0f, 1.0f}, Row{0.0f, 0.0f}, Row{-3.0f, 0.0f},
                           Row{-0.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(Vant::TimeOfDayClockRate(row.minutes), row.rate) << row.minutes;
    }
}

TEST(LuaScriptSettings, NameConstantsAreHashedWithTheirTextsRecorded) {
    Vant::RecordScriptNameTexts();
    const std::pair<const Vant::StringHash*, const char*> rows[] = {
        {&Vant::ScriptNames::kHighlightDamage, "highlight/damage"},
        {&Vant::ScriptNames::kHighlightDamageSkinned, "highlight/damage_skinned"},
        {&Vant::ScriptNames::kHighlightDamageVegetation, "highlight/damage_vegetation"},
        {&Vant::ScriptNames::kHighlightDamageVegetationTree, "highlight/damage_vegetation_tree"},
        {&Vant::ScriptNames::kFresnelPower, "cFresnelPower"},
        {&Vant::ScriptNames::kFresnelScale, "cFresnelScale"},
        {&Vant::ScriptNames::kBlendColor1, "cBlendColor1"},
        {&Vant::ScriptNames::kBlendColor2, "cBlendColor2"},
        {&Vant::ScriptNames::kEmissionMultiplier, "emission_multiplier"},
    };
    for (const auto& [hash, text] : rows) {
        EXPECT_EQ(hash->GetHash(), Vant::StringHash::CalcHash(Vant::UtfStringView(text))) << text;
        ASSERT_NE(hash->GetString(), nullptr) << text;
        EXPECT_STREQ(hash->GetString(), text);
    }
}

TEST(LuaScriptSettings, PlayerRecordsHoldOneEntityField) {
    Vant::TypeRegistry registry;
    for (const Vant::TypeRegistrar::Entry& entry : Vant::TypeRegistrar::GetInstance()->GetEntries()) {
        if ((entry.hash == Vant::TypeHashOf<Vant::PlayerCameraInfo>() ||
             entry.hash == Vant::TypeHashOf<Vant::PlayerPawnInfo>()) &&
            entry.function) {
            entry.function(registry);
            entry.function(registry);
        }
    }
    EXPECT_EQ(Vant::ToUint(Vant::TypeHashOf<Vant::PlayerCameraInfo>()),
              Vant::StringHash::CalcHash(Vant::UtfStringView("PlayerCameraInfo")));
    const Vant::Type* camera = registry.GetType<Vant::PlayerCameraInfo>();
    const Vant::Type* pawn = registry.GetType<Vant::PlayerPawnInfo>();
    ASSERT_EQ(camera->GetFields().size(), 1u);
    ASSERT_EQ(pawn->GetFields().size(), 1u);
    EXPECT_STREQ(camera->FindField("player_camera")->GetType()->GetName(), "Entity");
    EXPECT_STREQ(pawn->FindField("player_pawn")->GetType()->GetName(), "Entity");
    const Vant::PlayerPawnInfo info{Vant::Entity(5u)};
    const Vant::PlayerPawnInfo copy = info;
    EXPECT_EQ(copy.player_pawn, Vant::Entity(5u));
    EXPECT_FALSE(Vant::PlayerCameraInfo{}.player_camera.IsValid());
}

// The script system's start files both queues of the global script event and of the timer events
// even when nothing native used them.
TEST(LuaScriptSettings, ALuaWorldCarriesTheGlobalEventQueues) {
    LuaSystemTestSupport::LuaWorld lua;
    Vant::WorldEventBuses& buses = lua.world.GetEntityEventBus();
    const Vant::EventTypeId ids[] = {Vant::EventTypeIdOf<Vant::LuaGlobalEvent>(),
                                     Vant::EventTypeIdOf<Vant::SetTimerRequest>(),
                                     Vant::EventTypeIdOf<Vant::TimerElapsedEvent>()};
    for (const Vant::EventTypeId id : ids) {
        EXPECT_EQ(buses.GetSystemBus().GetQueues().count(id), 1u) << id;
        EXPECT_EQ(buses.GetEntityBus().GetQueues().count(id), 1u) << id;
    }
}
