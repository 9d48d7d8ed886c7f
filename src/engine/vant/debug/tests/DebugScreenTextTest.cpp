#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/vant/debug/DebugScreenText.h"
#include "engine/vant/debug/tests/RecordingDebugScreenGui.h"

namespace DebugScreenTextTest {

using DebugScreenTestSupport::BuildIdentityFrame;
using DebugScreenTestSupport::RecordingDebugScreenGui;
using Vant::DebugScreenText;
using Vant::Math::Vector2;
using Vant::Math::Vector3;

constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// A collector of its own with a recording GUI.
struct Screen {
    Screen() {
        auto owned = Vant::MakeUnique<RecordingDebugScreenGui>(Vant::GetAllocatorCore());
        gui = owned.get();
        screen.SetGui(std::move(owned));
    }
    RecordingDebugScreenGui& Frame() {
        BuildIdentityFrame(screen);
        return *gui;
    }

    DebugScreenText screen;
    RecordingDebugScreenGui* gui = nullptr;
};

// Looking down -z from the origin, 90 degrees, near 1, far 100; in front means z < 0.
Vant::Math::Matrix4 PerspectiveProjection() {
    Vant::Math::Matrix4 p;
    p(0, 0) = 1.0f;
    p(1, 1) = 1.0f;
    p(2, 2) = -101.0f / 99.0f;
    p(2, 3) = -200.0f / 99.0f;
    p(3, 2) = -1.0f;
    return p;
}

TEST(DebugScreenText, LabelPositionsUpToLengthOneAreScreenFractions) {
    const struct {
        Vector2 queued;
        Vector2 shown;
    } cases[] = {
        {{0.5f, 0.5f}, {500.0f, 500.0f}},                                       // the centre
        {{0.0f, 0.0f}, {0.0f, 0.0f}},         {{0.6f, 0.8f}, {600.0f, 800.0f}}, // length exactly 1
        {{500.0f, 400.0f}, {500.0f, 400.0f}}, {{0.8f, 0.8f}, {0.8f, 0.8f}},     // longer than 1: GUI units
    };
    for (const auto& c : cases) {
        Screen s;
        s.screen.Init();
        s.screen.AddText(c.queued, "label", kWhite, "");
        RecordingDebugScreenGui& gui = s.Frame();
        ASSERT_EQ(gui.items.size(), 1u);
        EXPECT_EQ(gui.items[0].first, c.shown) << c.queued.x << ", " << c.queued.y;
    }
}

TEST(DebugScreenText, WorldPointsProjectThroughTheCameraAndTheFrontLimit) {
    const Vant::Math::Vector4 ahead{0.0f, 0.0f, -1.0f, 0.0f};
    const struct {
        const char* what;
        Vector3 point;
        Vant::Math::Vector4 front;
        bool visible;
        Vector2 position;
    } cases[] = {
        {"straight ahead", {0.0f, 0.0f, -10.0f}, ahead, true, {0.5f, 0.5f}},
        {"ahead, up and right", {5.0f, 5.0f, -10.0f}, ahead, true, {0.75f, 0.25f}},
        {"the same point behind", {0.0f, 0.0f, 10.0f}, ahead, false, {}},
        {"outside the view", {20.0f, 0.0f, -10.0f}, ahead, false, {}},
        {"on the front limit", {0.0f, 0.0f, 0.0f}, ahead, false, {}},
        {"no front limit yet", {0.0f, 0.0f, -10.0f}, {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DebugScreenText screen;
        screen.BuildFrame(Vant::Math::Matrix4::Identity(), PerspectiveProjection(), c.front);
        const DebugScreenText::Projection p = screen.ProjectToScreen(c.point);
        EXPECT_EQ(p.visible, c.visible);
        if (c.visible) {
            EXPECT_NEAR(p.position.x, c.position.x, 1e-5f);
            EXPECT_NEAR(p.position.y, c.position.y, 1e-5f);
        }
    }
}

TEST(DebugScreenText, WorldTextShowsAtItsProjectionOrNotAtAll) {
    Screen s;
    s.screen.Init();
    BuildIdentityFrame(s.screen);
    const float yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    s.screen.AddWorldText({0.0f, 0.0f, 3.0f}, "centre", yellow, "debug_small");
    s.screen.AddWorldText({2.0f, 0.0f, 0.0f}, "off screen", yellow, "");
    // Near the bottom right corner the fraction is longer than 1 and still a fraction.
    s.screen.AddWorldText({0.9f, -0.9f, 0.0f}, "corner", yellow, "");
    RecordingDebugScreenGui& gui = s.Frame();
    ASSERT_EQ(gui.Texts(), (std::vector<std::string>{"centre", "corner"}));
    EXPECT_EQ(gui.items[0].first, (Vector2{500.0f, 500.0f}));
    EXPECT_EQ(gui.items[0].style, "debug_small");
    EXPECT_EQ(gui.items[0].colour, (std::array<float, 4>{1.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_NEAR(gui.items[1].first.x, 950.0f, 1e-3f);
    EXPECT_NEAR(gui.items[1].first.y, 950.0f, 1e-3f);
}

TEST(DebugScreenText, EachFrameShowsExactlyTheCommandsQueuedSinceTheLast) {
    Screen s;
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    s.screen.AddText({10.0f, 20.0f}, "early", red, "");
    BuildIdentityFrame(s.screen);
    EXPECT_EQ(s.screen.GetQueuedCount(), 1u) << "no screen yet: the command waits";

    s.screen.Init();
    s.screen.AddWindow({100.0f, 50.0f}, "window", red);
    s.screen.AddLine({1.0f, 2.0f}, {30.0f, 40.0f}, red, 3.0f);
    s.screen.AddRectangle({10.0f, 20.0f}, {110.0f, 70.0f}, red);
    RecordingDebugScreenGui& gui = s.Frame();
    ASSERT_EQ(gui.items.size(), 4u);
    const char* kinds[] = {"text", "window", "line", "rectangle"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(gui.items[i].kind, kinds[i]) << "queue order";
    EXPECT_EQ(gui.items[0].text, "early");
    EXPECT_EQ(gui.items[1].first, (Vector2{100.0f, 50.0f}));
    EXPECT_EQ(gui.items[2].second, (Vector2{30.0f, 40.0f}));
    EXPECT_EQ(gui.items[2].width, 3.0f);
    EXPECT_EQ(gui.items[3].first, (Vector2{10.0f, 20.0f}));
    EXPECT_EQ(gui.items[3].second, (Vector2{100.0f, 50.0f})) << "sized to maximum - minimum";
    EXPECT_EQ(s.screen.GetQueuedCount(), 0u);

    EXPECT_TRUE(s.Frame().items.empty()) << "nothing queued: nothing shown";
}

TEST(DebugScreenText, InitUpdateClearAndShutdownDriveTheGui) {
    Screen s;
    s.screen.Update(0.5f, nullptr, {1920.0f, 1080.0f}, 1.0f);
    s.screen.Init();
    s.screen.Init();
    EXPECT_EQ(s.gui->calls, (std::vector<std::string>{"screen 1000", "definitions", "definitions"}));
    s.gui->calls.clear();

    s.screen.Update(0.5f, nullptr, {1920.0f, 1080.0f}, 1.0f);
    EXPECT_TRUE(s.gui->calls.empty()) << "an empty screen is not updated";
    s.screen.AddText({0.0f, 0.0f}, "shown", kWhite, "");
    s.Frame();
    s.screen.Update(0.5f, nullptr, {1920.0f, 1080.0f}, 2.0f);
    EXPECT_EQ(s.gui->calls, (std::vector<std::string>{"update 0.500000 1920.000000x1080.000000 2.000000"}));
    EXPECT_EQ(s.screen.GetSceneVector(), (Vector2{0.25f, 0.75f}));

    s.screen.AddText({0.0f, 0.0f}, "dropped", kWhite, "");
    s.screen.Clear();
    EXPECT_EQ(s.gui->items.size(), 0u);
    EXPECT_EQ(s.screen.GetQueuedCount(), 0u);

    s.screen.Shutdown();
    EXPECT_FALSE(s.gui->screen);
    s.screen.AddText({0.0f, 0.0f}, "after shutdown", kWhite, "");
    EXPECT_TRUE(s.Frame().items.empty());
    EXPECT_EQ(s.screen.GetQueuedCount(), 1u) << "waits for the next screen";

    DebugScreenText bare;
    bare.Init();
    bare.Update(0.5f, nullptr, {1.0f, 1.0f}, 1.0f);
    bare.Clear();
    bare.Shutdown();
    EXPECT_EQ(bare.GetSceneVector(), Vector2());
}

TEST(DebugScreenText, AQueueNothingDrainsStopsGrowing) {
    DebugScreenText screen;
    for (std::size_t i = 0; i < DebugScreenText::kMaxQueuedCommands + 10; ++i)
        screen.AddText({0.0f, 0.0f}, "x", kWhite, "");
    EXPECT_EQ(screen.GetQueuedCount(), DebugScreenText::kMaxQueuedCommands);
}

TEST(DebugScreenText, CommandsFromManyThreadsAllArrive) {
    Screen s;
    s.screen.Init();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&s, t] {
            for (int i = 0; i < 200; ++i)
                s.screen.AddText({0.0f, 0.0f}, std::to_string(t).c_str(), kWhite, "");
        });
    for (std::thread& thread : threads)
        thread.join();
    std::vector<int> perThread(4, 0);
    for (const std::string& text : s.Frame().Texts())
        ++perThread[std::stoi(text)];
    EXPECT_EQ(perThread, (std::vector<int>{200, 200, 200, 200}));
}

} // namespace DebugScreenTextTest
