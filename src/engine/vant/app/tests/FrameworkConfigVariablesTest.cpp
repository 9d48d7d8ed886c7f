#include <gtest/gtest.h>

#include <string>

#include "engine/vant/app/framework/FrameworkConfigVariables.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConstraintWithRangeAttribute.h"
#include "vuz/vant/config/DisplayNameAttribute.h"

namespace {

using Vant::ConfigVariableBase;

struct Row {
    const char* name;
    std::uint32_t flags;
    const char* defaultText;
    const char* displayName; // null: none
};

const Row kRows[] = {
    {"benchmark_show_config", 4, "", nullptr},
    {"benchmark_show_sections", 4, "", nullptr},
    {"sound_mixer_config", 4, "../data_samples/conf/sound_mixer.emx", nullptr},
    {"disable_rendering", 4, "0", nullptr},
    {"rendering_interpolation_delay", 4, "33", nullptr},
    {"lamp_context_support", 2, "1", "gui/menu/settings/rgb_highlights"},
    {"mouse_sensitivity", 2, "1", nullptr},
    {"mouse_cursor_software_mode", 4, "0", nullptr},
    {"mouse_hide_idle_cursor_latency", 4, "0", nullptr},
    {"r_max_background_fps", 4, "15", nullptr},
    {"r_max_fps", 2, "0", "gui/menu/settings/max_fps"},
    {"r_raytracing", 4, "none", nullptr},
    {"r_render_resolution", 4, "", "gui/menu/settings/render_resolution"},
    {"resource_manager_thread_count", 4, "2", nullptr},
    {"resource_manager_worker_buffer_count", 4, "32", nullptr},
    {"disable_save", 4, "0", nullptr},
};

TEST(FrameworkConfigVariables, AreRegisteredUnderTheirNamesWithFlagsDefaultsAndCaptions) {
    Vant::GetFrameworkConfigVariables();
    Vant::ConfigVarRegistry* registry = Vant::ConfigVarRegistry::GetInstance();
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const ConfigVariableBase* variable = registry->Find(row.name);
        ASSERT_NE(variable, nullptr);
        EXPECT_EQ(variable->GetFlags(), row.flags);
        EXPECT_EQ(std::string(variable->GetDefaultString().c_str()), row.defaultText);
        const auto* caption = variable->FindAttribute<Vant::DisplayNameAttribute>();
        if (row.displayName) {
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(std::string(caption->GetKey().c_str()), row.displayName);
        } else {
            EXPECT_EQ(caption, nullptr);
        }
    }
}

TEST(FrameworkConfigVariables, MaxFpsOffersThirtyTo241ButDefaultsToNoLimit) {
    const Vant::ConfigVariable<float>& maxFps = Vant::GetFrameworkConfigVariables().maxFps;
    EXPECT_EQ(maxFps.GetDefault(), 0.0f);
    ASSERT_EQ(maxFps.GetAttributeCount(), 2u);
    const auto* range = maxFps.FindAttribute<Vant::ConstraintWithRangeAttribute>();
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(range->HasMinimum() && range->HasMaximum() && range->HasStep());
    EXPECT_EQ(range->GetMinimum(), 30.0);
    EXPECT_EQ(range->GetMaximum(), 241.0);
    EXPECT_EQ(range->GetStep(), 1.0);

    const Vant::ConstraintWithRangeAttribute unset;
    EXPECT_FALSE(unset.HasMinimum() || unset.HasMaximum() || unset.HasStep());
}

} // namespace
