#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/vant/app/framework/RenderSelection.h"
#include "engine/vant/app/framework/port/RenderDisplayInfo.h"

namespace RenderSelectionTest {

std::string Std(const Vant::UtfString& text) { return std::string(text.data(), text.size()); }

Vant::RenderDisplayInfo Display(const char* name, std::uint32_t width, std::uint32_t height, bool primary,
                                std::vector<Vant::RenderDisplayMode> modes) {
    Vant::RenderDisplayInfo display;
    display.name = name;
    display.width = width;
    display.height = height;
    display.primary = primary;
    display.modes.assign(modes.begin(), modes.end());
    return display;
}

} // namespace RenderSelectionTest

TEST(RenderSelection, AdapterIdentifiers) {
    struct Case {
        const char* text;
        std::int32_t index;
        const char* name;
    };
    const Case cases[] = {
        {"0#Headless", 0, "Headless"},
        {"3#GeForce RTX 3080", 3, "GeForce RTX 3080"},
        {"-1#x", -1, "x"},
        {"#name", 0, "name"},
        {"abc#x", 0, "x"},
        {"12abc#n", 12, "n"},
        {"99999999999#n", 0, "n"},
        {"-2147483648#n", INT_MIN, "n"},
        {"2147483648#n", 0, "n"},
        {"1#a#b", 1, "a#b"},
        {"Headless", -1, ""},
        {"", -1, ""},
    };
    for (const Case& c : cases) {
        const Vant::VideoAdapterId id = Vant::ParseVideoAdapterId(c.text);
        EXPECT_EQ(id.index, c.index) << c.text;
        EXPECT_EQ(RenderSelectionTest::Std(id.name), c.name) << c.text;
    }
}

TEST(RenderSelection, VideoModeText) {
    struct Case {
        const char* text;
        bool valid;
        std::uint32_t width;
        std::uint32_t height;
    };
    const Case cases[] = {
        {"1920x1080:32", true, 1920, 1080},
        {"1280x720:16", true, 1280, 720},
        {"1280x720:", true, 1280, 720},
        {"axb:32", true, 0, 0},
        {"1920x1080", false, 0, 0},
        {"1920x1080:32:1", false, 0, 0},
        {"1920xx1080:32", false, 0, 0},
        {"1920X1080:32", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        EXPECT_EQ(Vant::ParseVideoModeSize(c.text, width, height), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(width, c.width) << c.text;
            EXPECT_EQ(height, c.height) << c.text;
        }
    }
}

TEST(RenderSelection, RenderSystemAndAdapter) {
    struct SystemCase {
        const char* requested;
        bool supported;
        const char* chosen;
    };
    const SystemCase systems[] = {{"dx12", true, "dx12"}, {"dx12", false, ""}, {"DX12", true, ""},
                                  {"dx12 ", true, ""},    {"dx11", true, ""},  {"", true, ""}};
    for (const SystemCase& c : systems)
        EXPECT_EQ(RenderSelectionTest::Std(Vant::SelectRenderSystemName(c.requested, c.supported)), c.chosen)
            << c.requested;

    Vant::Vector<Vant::RenderAdapterInfo> adapters;
    adapters.push_back({0, Vant::UtfString("Headless"), Vant::UtfString("0#Headless")});
    adapters.push_back({1, Vant::UtfString("Second"), Vant::UtfString("1#Second")});
    struct AdapterCase {
        const char* configured;
        const char* chosen;
    };
    const AdapterCase cases[] = {{"", ""},          {"0#Headless", "0#Headless"},
                                 {"0#Other", ""},   {"1#Second", "1#Second"},
                                 {"2#Second", ""},  {"Headless", ""},
                                 {"0#headless", ""}};
    for (const AdapterCase& c : cases)
        EXPECT_EQ(RenderSelectionTest::Std(Vant::SelectVideoAdapter(c.configured, adapters)), c.chosen) << c.configured;
    EXPECT_EQ(RenderSelectionTest::Std(Vant::SelectVideoAdapter("0#Headless", Vant::Vector<Vant::RenderAdapterInfo>())),
              "");
}

TEST(RenderSelection, DisplayAndVideoMode) {
    using RenderSelectionTest::Display;
    Vant::Vector<Vant::RenderDisplayInfo> secondPrimary;
    secondPrimary.push_back(Display("Left", 1920, 1080, false, {{1920, 1080}, {1280, 720}}));
    secondPrimary.push_back(Display("Main", 2560, 1440, true, {{2560, 1440}, {1920, 1080}, {1280, 720}}));
    Vant::Vector<Vant::RenderDisplayInfo> nonePrimary;
    nonePrimary.push_back(Display("Left", 1920, 1080, false, {{1920, 1080}}));
    nonePrimary.push_back(Display("Right", 1280, 1024, false, {{1280, 1024}}));

    struct MonitorCase {
        const Vant::Vector<Vant::RenderDisplayInfo>* displays;
        const char* configured;
        const char* chosen;
    };
    const Vant::Vector<Vant::RenderDisplayInfo> none;
    const MonitorCase monitors[] = {
        {&secondPrimary, "", "Main"},     {&secondPrimary, "Left", "Left"}, {&secondPrimary, "Gone", "Main"},
        {&nonePrimary, "Gone", "Left"},   {&nonePrimary, "Right", "Right"}, {&none, "Gone", "Gone"},
        {&secondPrimary, "left", "Main"},
    };
    for (const MonitorCase& c : monitors)
        EXPECT_EQ(RenderSelectionTest::Std(Vant::SelectMonitor(c.configured, *c.displays)), c.chosen) << c.configured;

    struct ModeCase {
        const char* configured;
        const char* monitor;
        const char* chosen;
    };
    const ModeCase modes[] = {
        {"1920x1080", "Main", "2560x1440:32"},    {"1280x720:32", "Main", "1280x720:32"},
        {"1280x720:32", "Left", "1280x720:32"},   {"1024x768:32", "Main", "2560x1440:32"},
        {"2560x1440:32", "Left", "1920x1080:32"}, {"1024x768:32", "Gone", "1024x768:32"},
        {"garbage", "Main", "2560x1440:32"},      {"1920x1080:8", "Main", "1920x1080:8"},
    };
    for (const ModeCase& c : modes)
        EXPECT_EQ(RenderSelectionTest::Std(Vant::SelectVideoMode(c.configured, c.monitor, secondPrimary)), c.chosen)
            << c.configured << " on " << c.monitor;
}
