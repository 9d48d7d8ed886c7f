#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "marrowlance/app/GameplayConfigVariables.h"
#include "vuz/vant/config/Config.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/DisplayNameAttribute.h"

namespace GameplayConfigVariablesTest {

using Vant::ConfigVariableBase;

struct Row {
    const char* name;
    std::uint32_t flags;
    const char* defaultText;
    const char* changedText; // a value other than the default
};

const Row kRows[] = {
    {"app_mode", 4, "game", "menu"},
    {"autosend_crash_comment", 4, "", "it froze"},
    {"enable_collect_profiler", 4, "0", "1"},
    {"skip_startup_logos", 4, "0", "1"},
    {"benchmark_delay", 4, "0", "3"},
    {"benchmark_length", 4, "10", "20"},
    {"benchmark_name", 4, "bench_noname", "night"},
    {"cheat_enable_debug_menu", 4, "0", "1"},
    {"cheat_unlock_all", 4, "0", "1"},
    {"debug_protection_time_display", 4, "0", "1"},
    {"demo_mode", 4, "0", "1"},
    {"enable_pause_on_platform_overlay_event", 2, "1", "0"},
    {"loading_profiling", 4, "0", "1"},
    {"log_size_warning_threshold", 4, "0", "1048576"},
    {"max_logic_updates_per_frame", 4, "2", "5"},
    {"mission", 4, "", "m01"},
    {"save_enable_varint", 4, "1", "0"},
    {"save_format", 4, "binary", "text"},
    {"save_use_bit_stream", 4, "0", "1"},
    {"show_comming_soon", 4, "0", "1"},
    {"show_intro", 1, "1", "0"},
    {"time_factor", 4, "1", "2"},
    {"OnNeutralActivatePositiveEffect", 4, "gui/main_menu_accept", "gui/other"},
    {"OnSelectEffect", 4, "gui/main_menu_highlight", "gui/other"},
};

std::string Text(const ConfigVariableBase& variable) {
    Vant::UtfString value;
    variable.GetValueString(value);
    return value.c_str();
}

TEST(GameplayConfigVariables, AreRegisteredUnderTheirNamesWithFlagsDefaultsAndCaption) {
    Marrowlance::GetGameplayConfigVariables();
    Vant::ConfigVarRegistry* registry = Vant::ConfigVarRegistry::GetInstance();
    ASSERT_EQ(std::size(kRows), 24u);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const ConfigVariableBase* variable = registry->Find(row.name);
        ASSERT_NE(variable, nullptr);
        EXPECT_EQ(variable->GetFlags(), row.flags);
        EXPECT_EQ(std::string(variable->GetDefaultString().c_str()), row.defaultText);
        const auto* caption = variable->FindAttribute<Vant::DisplayNameAttribute>();
        if (std::string(row.name) == "enable_pause_on_platform_overlay_event") {
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(std::string(caption->GetKey().c_str()), "gui/menu/settings/pause_on_platform_overlay_event");
        } else {
            EXPECT_EQ(caption, nullptr);
        }
    }
}

TEST(GameplayConfigVariables, OnlyChangedSettingsReachTheFileOfTheirFlag) {
    Marrowlance::GetGameplayConfigVariables();
    Vant::ConfigVarRegistry* registry = Vant::ConfigVarRegistry::GetInstance();
    const auto written = [registry](const char* name, std::uint32_t mask) {
        return std::string(registry->WriteSettings(mask).c_str()).find("set " + std::string(name) + " ") !=
               std::string::npos;
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        ConfigVariableBase& variable = *registry->Find(row.name);
        EXPECT_FALSE(written(row.name, 1) || written(row.name, 2)) << "a default value is not written";
        variable.SetFromString(Vant::UtfStringView(row.changedText));
        EXPECT_EQ(Text(variable), row.changedText);
        EXPECT_EQ(written(row.name, 1), row.flags == 1) << "user.cfg";
        EXPECT_EQ(written(row.name, 2), row.flags == 2) << "local.cfg";
        variable.ResetToDefault();
    }
}

TEST(GameplayConfigVariables, OnlyExactlyTextSelectsTextArchives) {
    Marrowlance::GameplayConfigVariables& settings = Marrowlance::GetGameplayConfigVariables();
    const std::pair<const char*, bool> cases[] = {
        {"text", true}, {"Text", false}, {"TEXT", false}, {"text ", false}, {"binary", false}, {"", false},
    };
    for (const auto& [value, text] : cases) {
        settings.saveFormat.Set(Vant::UtfString(value));
        EXPECT_EQ(settings.UsesTextArchives(), text) << '"' << value << '"';
    }
    settings.saveFormat.ResetToDefault();
    EXPECT_FALSE(settings.UsesTextArchives());
}

TEST(GameplayConfigVariables, TimeFactorRefusesValuesTheStepLoopCannotUse) {
    Marrowlance::TimeFactorVariable& factor = Marrowlance::GetGameplayConfigVariables().timeFactor;
    factor.SetFromString(Vant::UtfStringView("0.5"));
    ASSERT_FLOAT_EQ(factor.Get(), 0.5f);
    for (const char* bad : {"0", "-1", "-0", "nan", "inf", "-inf", "1e39", "fast"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(factor.Accepts(Vant::UtfStringView(bad)));
        factor.SetFromString(Vant::UtfStringView(bad));
        EXPECT_FLOAT_EQ(factor.Get(), 0.5f) << "the old value is kept";
    }
    EXPECT_TRUE(factor.Accepts(Vant::UtfStringView("4")));
    factor.ResetToDefault();
    EXPECT_FLOAT_EQ(factor.Get(), 1.0f);
}

// The GUI's navigation sounds: a value a source set wins; a declared sound with none set is its
// setting's value; other events have a sound only when a source names one.
TEST(GameplayConfigVariables, NavigationSoundsFallBackToTheirRegisteredSetting) {
    Marrowlance::GameplayConfigVariables& settings = Marrowlance::GetGameplayConfigVariables();
    auto store = std::make_shared<Vant::Config>();
    Vant::ConfigVarRegistry registry;
    registry.SetConfig(store);
    registry.Register("OnSelectEffect", &settings.onSelectEffect);
    registry.Register("OnNeutralActivatePositiveEffect", &settings.onNeutralActivatePositiveEffect);
    store->LoadText("set OnNeutralActivatePositiveEffect \"gui/from_file\"\nset OnBackEffect \"gui/back\"\n");
    const struct {
        const char* name;
        const char* sound;
    } cases[] = {
        {"OnSelectEffect", "gui/main_menu_highlight"},
        {"OnNeutralActivatePositiveEffect", "gui/from_file"},
        {"OnBackEffect", "gui/back"},
        {"OnActivateEffect", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(Marrowlance::ReadGuiSoundEffectText(registry, c.name).c_str()), c.sound) << c.name;

    // A change made at run time is what the GUI gets next time.
    settings.onSelectEffect.Set(Vant::UtfString("gui/changed"));
    EXPECT_EQ(std::string(Marrowlance::ReadGuiSoundEffectText(registry, "OnSelectEffect").c_str()), "gui/changed");
    settings.onSelectEffect.ResetToDefault();
    registry.Unregister("OnSelectEffect", &settings.onSelectEffect);
    registry.Unregister("OnNeutralActivatePositiveEffect", &settings.onNeutralActivatePositiveEffect);
}

} // namespace GameplayConfigVariablesTest
