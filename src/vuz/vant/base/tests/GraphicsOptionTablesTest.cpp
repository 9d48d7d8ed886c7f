#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "vuz/vant/base/GraphicsOptionTables.h"

namespace {

std::vector<std::string> Texts(std::span<const std::string_view> list) { return {list.begin(), list.end()}; }

TEST(GraphicsOptionTables, ThirteenSettingsEachWithOneLabelPerValue) {
    const auto tables = Vant::GetGraphicsOptionTables();
    ASSERT_EQ(tables.size(), 13u);
    std::set<std::string_view> names;
    for (const auto& table : tables) {
        EXPECT_TRUE(names.insert(table.setting).second) << table.setting;
        EXPECT_FALSE(table.values.empty()) << table.setting;
        EXPECT_EQ(table.values.size(), table.labels.size()) << table.setting;
        EXPECT_EQ(Vant::FindGraphicsOptionTable(table.setting), &table);
    }
    EXPECT_EQ(Vant::FindGraphicsOptionTable("r_unknown"), nullptr);
}

TEST(GraphicsOptionTables, StatedEntriesInOrder) {
    using V = std::vector<std::string>;
    const auto* upscale = Vant::FindGraphicsOptionTable("r_upscale");
    ASSERT_NE(upscale, nullptr);
    EXPECT_EQ(Texts(upscale->values), (V{"50%", "75%", "100%", "125%", "150%", "175%", "200%"}));
    EXPECT_EQ(Texts(upscale->labels), Texts(upscale->values));

    const auto* filtering = Vant::FindGraphicsOptionTable("r_textures_filtering");
    EXPECT_EQ(Texts(filtering->values), (V{"2", "4", "8", "16"}));
    EXPECT_EQ(Texts(filtering->labels), (V{"x2", "x4", "x8", "x16"}));

    const auto* shadowRay = Vant::FindGraphicsOptionTable("r_shadow_quality_ray");
    EXPECT_EQ(Texts(shadowRay->values), (V{"low", "medium", "high"}));
    EXPECT_EQ(shadowRay->labels.front(), "gui/menu/settings/medium");
    EXPECT_EQ(shadowRay->labels.back(), "gui/menu/settings/ultra");

    const auto* aoRay = Vant::FindGraphicsOptionTable("r_ambient_occlusion_ray");
    EXPECT_EQ(Texts(aoRay->values), (V{"1", "0"}));
    EXPECT_EQ(Texts(aoRay->labels), (V{"gui/menu/settings/on", "gui/menu/settings/off"}));

    const auto* fsr = Vant::FindGraphicsOptionTable("r_fsr");
    EXPECT_EQ(Texts(fsr->values), (V{"none", "performance", "balanced", "quality", "ultra_quality"}));
    EXPECT_EQ(fsr->labels[4], "gui/menu/settings/ultra_quality");

    const auto* aa = Vant::FindGraphicsOptionTable("r_anti_aliasing");
    EXPECT_EQ(Texts(aa->labels), (V{"gui/menu/settings/off", "gui/menu/settings/fxaa", "gui/menu/settings/txaa"}));
}

TEST(GraphicsOptionTables, SharedListsAreOneObject) {
    auto labels = [](const char* name) { return Vant::FindGraphicsOptionTable(name)->labels.data(); };
    auto values = [](const char* name) { return Vant::FindGraphicsOptionTable(name)->values.data(); };
    EXPECT_EQ(labels("r_ambient_occlusion"), labels("r_cas"));
    EXPECT_EQ(labels("r_cas"), labels("r_soft_shadows"));
    EXPECT_EQ(labels("r_soft_shadows"), labels("r_vrs"));
    EXPECT_EQ(values("r_ambient_occlusion_ray"), values("r_soft_shadows_ray"));
    EXPECT_EQ(labels("r_ambient_occlusion_ray"), labels("r_soft_shadows_ray"));
    EXPECT_EQ(labels("r_shadow_quality_ray"), labels("r_ambient_occlusion_quality_ray"));
    EXPECT_EQ(Texts(Vant::FindGraphicsOptionTable("r_vrs")->values), (std::vector<std::string>{"none", "vrs"}));
}

} // namespace
