#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/vant/debug/DebugRenderableInjector.h"
#include "marrowlance/entity/resource/volume/ResourceVolumeHelpers.h"
#include "vuz/vant/math/Aabb.h"
#include "vuz/vant/math/Vector2.h"

namespace ResourceVolumeHelpersTest {

TEST(ResourceVolumeHelpers, SizeClassesStartOnTheirLimits) {
    const Marrowlance::ResourceRangeSettings ranges;
    struct Case {
        float amount;
        std::int32_t sizeClass;
    };
    const Case cases[] = {{0.0f, 0},   {75.0f, 0},  {199.9f, 0}, {200.0f, 1}, {349.99f, 1},
                          {350.0f, 2}, {599.9f, 2}, {600.0f, 3}, {1.0e9f, 3}, {-5.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Marrowlance::GetResourceSizeClass(c.amount, ranges), c.sizeClass) << c.amount;
}

TEST(ResourceVolumeHelpers, SizeClassesFollowTheSettings) {
    const Marrowlance::ResourceRangeSettings defaults = Marrowlance::GetResourceRangeSettings();
    EXPECT_EQ(defaults.medium, 200.0f);
    EXPECT_EQ(defaults.large, 350.0f);
    EXPECT_EQ(defaults.veryLarge, 600.0f);
    Marrowlance::ResourceRangeSettings ranges;
    ranges.medium = 10.0f;
    ranges.large = 20.0f;
    ranges.veryLarge = 30.0f;
    EXPECT_EQ(Marrowlance::GetResourceSizeClass(25.0f, ranges), 2);
}

TEST(ResourceVolumeHelpers, VolumesAreSeenInsideTheCentralArea) {
    struct Case {
        bool local;
        bool projects;
        float x;
        float y;
        bool flagged;
        bool recorded;
    };
    const Case cases[] = {
        {false, true, 0.5f, 0.5f, true, true},    {false, true, 0.1f, 0.5f, false, false},
        {false, true, 0.9f, 0.5f, false, false},  {false, true, 0.5f, 0.1f, false, false},
        {false, true, 0.5f, 0.9f, false, false},  {false, true, 0.11f, 0.89f, true, true},
        {false, true, -0.5f, 0.5f, false, false}, {false, false, 0.5f, 0.5f, false, false},
        {true, false, 0.0f, 0.0f, true, false},   {true, true, 0.5f, 0.5f, true, false},
    };
    for (const Case& c : cases) {
        const Vant::Math::Vector2 screen(c.x, c.y);
        const Marrowlance::SeenVolumeOutcome outcome =
            Marrowlance::CheckSeenVolume(c.local, c.projects ? &screen : nullptr);
        EXPECT_EQ(outcome.flagged, c.flagged) << c.local << " " << c.x << "," << c.y;
        EXPECT_EQ(outcome.recorded, c.recorded) << c.local << " " << c.x << "," << c.y;
    }
}

TEST(ResourceVolumeHelpers, PopupTexts) {
    EXPECT_EQ(Marrowlance::FormatResourcePopupAmount(true, 42.0f), "VARIABLE_infinity");
    EXPECT_EQ(Marrowlance::FormatResourcePopupAmount(true, 0.0f), "VARIABLE_infinity");
    EXPECT_EQ(Marrowlance::FormatResourcePopupAmount(false, 42.4f), "42");
    EXPECT_EQ(Marrowlance::FormatResourcePopupAmount(false, 0.0f), "0");
    EXPECT_EQ(Marrowlance::ChooseResourcePopupIcon("gui/hud/resource_icons/ore_bigger", true),
              "gui/hud/resource_icons/ore_bigger");
    EXPECT_EQ(Marrowlance::ChooseResourcePopupIcon("gui/hud/resource_icons/ore_bigger", false),
              "gui/hud/resource_icons/missing_item_bigger");
    EXPECT_EQ(Marrowlance::ChooseResourcePopupIcon("", true), "gui/hud/resource_icons/missing_item_bigger");
}

TEST(ResourceVolumeHelpers, PopupValuesAreWrittenOnlyWhenTheyChange) {
    EXPECT_FALSE(Marrowlance::IsResourcePopupValueChanged(1.0f, 1.0f));
    EXPECT_FALSE(Marrowlance::IsResourcePopupValueChanged(1.0f, 1.0f + 1.0e-7f));
    EXPECT_TRUE(Marrowlance::IsResourcePopupValueChanged(1.0f, 1.001f));
    EXPECT_TRUE(Marrowlance::IsResourcePopupValueChanged(1.0f, std::numeric_limits<float>::quiet_NaN()));
}

TEST(ResourceVolumeHelpers, OutlinesAreUnrotatedBoxesFourTimesTheBounds) {
    struct Case {
        bool placement;
        Vant::Color line;
    };
    const Case cases[] = {{false, {1.0f, 1.0f, 1.0f, 1.0f}}, {true, {1.0f, 1.0f, 0.0f, 1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        Vant::DebugRenderableInjector injector;
        const Vant::Math::Aabb bounds{{10.0f, -2.0f, 3.5f}, {1.0f, 0.5f, 2.0f}};
        Marrowlance::QueueResourceVolumeOutline(injector, bounds, c.placement);
        const auto boxes = injector.TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        const Vant::DebugBox& box = boxes[0];
        EXPECT_EQ(box.position.x, 10.0f);
        EXPECT_EQ(box.position.y, -2.0f);
        EXPECT_EQ(box.position.z, 3.5f);
        EXPECT_EQ(box.orientation.w, 1.0f);
        EXPECT_EQ(box.orientation.x, 0.0f);
        EXPECT_EQ(box.orientation.y, 0.0f);
        EXPECT_EQ(box.orientation.z, 0.0f);
        EXPECT_EQ(box.halfSize.x, 4.0f);
        EXPECT_EQ(box.halfSize.y, 2.0f);
        EXPECT_EQ(box.halfSize.z, 8.0f);
        EXPECT_EQ(box.line, c.line);
        EXPECT_EQ(box.fill, (Vant::Color{c.line.r, c.line.g, c.line.b, 0.25f}));
        EXPECT_EQ(box.callerKey, 0u);
        // The queue is handed over once.
        EXPECT_TRUE(injector.TakeBoxes().empty());
    }
}

TEST(ResourceVolumeHelpers, BoundsNeverComputedQueueNoOutline) {
    Vant::DebugRenderableInjector injector;
    Marrowlance::QueueResourceVolumeOutline(injector, Vant::Math::Aabb{}, false);
    EXPECT_TRUE(injector.TakeBoxes().empty());
}

} // namespace ResourceVolumeHelpersTest
