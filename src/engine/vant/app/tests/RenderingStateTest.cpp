#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "engine/vant/app/framework/ControllerDeviceChangedEvent.h"
#include "engine/vant/app/framework/DisplayConfigVariables.h"
#include "engine/vant/app/framework/Framework.h"
#include "engine/vant/app/framework/FrameworkConfigVariables.h"
#include "engine/vant/app/framework/RenderSettings.h"
#include "engine/vant/app/framework/RenderingAccess.h"
#include "engine/vant/app/framework/RenderingState.h"
#include "engine/vant/app/framework/RenderingStateCmd.h"
#include "engine/vant/app/framework/SimpleGuiState.h"
#include "engine/vant/app/framework/port/FrameworkPorts.h"
#include "engine/vant/app/framework/port/GuiScenePort.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "engine/vant/app/tests/FrameworkTestSupport.h"
#include "engine/vant/app/tests/RenderTestSupport.h"
#include "engine/vant/gui/GuiInterpolator.h"
#include "engine/vant/gui/GuiManager.h"
#include "engine/vant/gui/GuiScene.h"
#include "engine/vant/gui/GuiSceneState.h"
#include "engine/vant/gui/GuiSceneStateHost.h"
#include "engine/vant/gui/overlay/GamepadCursorGui.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/event/EventBus.h"

namespace RenderingStateTest {

using RenderTest::EventLog;
using RenderTest::FakeCompositor;
using RenderTest::FakeGui;
using RenderTest::FakeScene;
using RenderTest::FakeWindow;
using RenderTest::ParkingClock;
using Lines = std::vector<std::string>;

constexpr std::int64_t kMs = 1'000'000;

// A framework state that records its rendering-access hooks.
class AccessState final : public Vant::BaseFrameworkState {
public:
    explicit AccessState(EventLog* log) : m_log(log) {}
    void OnRenderingAccessAcquired() override { m_log->Add("access acquired"); }
    void OnRenderingAccessReleased() override { m_log->Add("access released"); }

private:
    EventLog* m_log;
};

// The ports the render thread uses, behind a framework, and a rendering state over them whose loop
// runs on a parking clock. The settings it reads are put back after each case.
class RenderLoop : public testing::Test {
protected:
    RenderLoop() : environment(&log), framework(nullptr, nullptr, Vant::SharedPtr<Vant::AppState>(), &environment) {
        Vant::AllocatorCore* core = Vant::GetAllocatorCore();
        auto windowPort = Vant::MakeUnique<FakeWindow>(core, &log);
        auto compositorPort = Vant::MakeUnique<FakeCompositor>(core, &log, &clock);
        auto guiPort = Vant::MakeUnique<FakeGui>(core, &log);
        window = windowPort.get();
        compositor = compositorPort.get();
        gui = guiPort.get();
        Vant::FrameworkPorts ports;
        ports.renderWindow = std::move(windowPort);
        ports.compositor = std::move(compositorPort);
        ports.gui = std::move(guiPort);
        framework.SetPorts(std::move(ports));
        scene = Vant::MakeShared<FakeScene>(core);
        log.Clear();
    }

    ~RenderLoop() override {
        clock.Free();
        Vant::RenderingAccess::Release(&owner);
        state.reset();
        Vant::FrameworkConfigVariables& variables = Vant::GetFrameworkConfigVariables();
        variables.maxFps.Set(variables.maxFps.GetDefault());
        variables.maxBackgroundFps.Set(variables.maxBackgroundFps.GetDefault());
        variables.disableRendering.Set(variables.disableRendering.GetDefault());
    }

    // The render thread parks in its first idle sleep.
    void Start() {
        state = Vant::MakeShared<Vant::RenderingState>(Vant::GetAllocatorCore(), &framework, &clock);
        ASSERT_TRUE(clock.WaitParked(1));
    }

    // Ends the running state, for the next case of a table.
    void Restart() {
        clock.Free();
        Vant::RenderingAccess::Release(&owner);
        state.reset();
        clock.Reset();
        compositor->updates = 0;
        scene = Vant::MakeShared<FakeScene>(Vant::GetAllocatorCore());
        log.Clear();
    }

    void PostInitGui() {
        state->PostCommand(Vant::MakeUnique<Vant::InitGuiCmd>(Vant::GetAllocatorCore(), state.get()));
    }

    // Started, with compositor "gui" over the scene, the GUI and an owner: the next frame is drawn.
    void StartDrawing() {
        Start();
        state->PostInitRenderingState("gui", scene, false);
        PostInitGui();
        ASSERT_NE(Vant::RenderingAccess::Acquire(&owner), nullptr);
        ASSERT_TRUE(clock.Run());
    }

    // Runs a generic command on the render thread.
    void Post(std::function<void(Vant::RenderingState&)> function) {
        state->PostCommand(Vant::MakeUnique<Vant::RenderingStateGenericCmd>(Vant::GetAllocatorCore(), state.get(),
                                                                            std::move(function)));
    }

    ParkingClock clock;
    EventLog log;
    AppTest::SpyEnvironment environment;
    Vant::Framework framework;
    FakeWindow* window = nullptr;
    FakeCompositor* compositor = nullptr;
    FakeGui* gui = nullptr;
    Vant::SharedPtr<FakeScene> scene;
    AccessState owner{&log};
    Vant::SharedPtr<Vant::RenderingState> state;
};

TEST_F(RenderLoop, DrawsOnlyWhenEveryGateIsOpen) {
    enum Closed { kNone, kNotInitialised, kNoGui, kSuspended, kNoOwner, kNoFrame };
    for (Closed closed : {kNotInitialised, kNoGui, kSuspended, kNoOwner, kNoFrame, kNone}) {
        SCOPED_TRACE(static_cast<int>(closed));
        Restart();

        Start();
        if (closed != kNotInitialised)
            state->PostInitRenderingState("gui", scene, false);
        if (closed != kNoGui)
            PostInitGui();
        if (closed == kSuspended)
            state->OnSuspendEvent();
        if (closed != kNoOwner) {
            ASSERT_NE(Vant::RenderingAccess::Acquire(&owner), nullptr);
        }
        scene->frames = closed == kNoFrame ? 0 : 2;
        ASSERT_TRUE(clock.Run(3));

        const std::vector<std::int64_t> sleeps = clock.Sleeps();
        if (closed == kNone) {
            // Both frames drawn without a limit, then idle again.
            EXPECT_EQ(compositor->updates.load(), 2);
            EXPECT_EQ(scene->frames.load(), 0);
        } else {
            EXPECT_EQ(compositor->updates.load(), 0);
            EXPECT_TRUE(scene->LoopTimes().empty()) << "no frame is taken";
        }
        EXPECT_EQ(sleeps.size(), 4u);
        for (std::int64_t sleep : sleeps)
            EXPECT_EQ(sleep, kMs);
    }
}

TEST_F(RenderLoop, FrameRateLimitPeriods) {
    struct Case {
        float maxFps;
        float background;
        bool focus;
        std::int64_t work;
        std::int64_t sleep; // 0: none
    };
    const Case cases[] = {
        {0.0f, 15.0f, true, 0, 0},                 // unlimited
        {60.0f, 15.0f, true, 0, 16 * kMs},         // 16,000 us, not 16,667
        {60.0f, 15.0f, true, 3'500'000, 13 * kMs}, // 12.5 ms left, rounded up
        {60.0f, 15.0f, true, 20 * kMs, 0},         // already late
        {144.0f, 15.0f, true, 0, 6 * kMs},
        {0.0f, 15.0f, false, 0, 66 * kMs},  // the background limit alone
        {60.0f, 15.0f, false, 0, 66 * kMs}, // the lower of the two
        {60.0f, 0.0f, false, 0, 16 * kMs},  // no background limit
        {-5.0f, 15.0f, true, 0, 0},         // not above epsilon: unlimited
    };
    Vant::FrameworkConfigVariables& variables = Vant::GetFrameworkConfigVariables();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxFps) + " " + std::to_string(c.background) + " focus " +
                     std::to_string(c.focus) + " work " + std::to_string(c.work));
        Restart();
        variables.maxFps.Set(c.maxFps);
        variables.maxBackgroundFps.Set(c.background);
        compositor->work = c.work;

        StartDrawing();
        if (!c.focus)
            state->OnFocusLost();
        EXPECT_EQ(state->HasFocus(), c.focus) << "focus changes before the render thread sees it";
        scene->frames = 1;
        ASSERT_TRUE(clock.Run());
        EXPECT_EQ(compositor->updates.load(), 1);
        const std::vector<std::int64_t> sleeps = clock.Sleeps();
        if (c.sleep == 0) {
            EXPECT_EQ(sleeps.back(), kMs) << "straight back to idle";
        } else {
            EXPECT_EQ(sleeps.back(), c.sleep);
            // The scene's frame stays locked through the limit sleep.
            EXPECT_FALSE(scene->frameMutex.try_lock());
            ASSERT_TRUE(clock.Run());
            EXPECT_EQ(clock.Sleeps().back(), kMs);
            ASSERT_TRUE(scene->frameMutex.try_lock());
            scene->frameMutex.unlock();
        }
    }
}

TEST_F(RenderLoop, DisabledRenderingConsumesFramesWithoutDrawing) {
    Vant::GetFrameworkConfigVariables().maxFps.Set(60.0f);
    Vant::GetFrameworkConfigVariables().disableRendering.Set(true);
    StartDrawing();
    scene->frames = 3;
    ASSERT_TRUE(clock.Run());
    EXPECT_EQ(scene->frames.load(), 0);
    EXPECT_EQ(scene->LoopTimes().size(), 3u);
    EXPECT_EQ(compositor->updates.load(), 0);
    EXPECT_EQ(clock.Sleeps().back(), kMs) << "no limit sleep for frames not drawn";
}

TEST_F(RenderLoop, SmoothedLoopTimeClampsLongLaps) {
    StartDrawing();
    const float before = state->GetSmoothedLoopTime();
    // A lap of a second and a millisecond counts as 0.0666 s.
    clock.Advance(1000 * kMs);
    scene->frames = 1;
    ASSERT_TRUE(clock.Run());
    const float expected = (before + 0.0666f) * 0.5f;
    ASSERT_EQ(scene->LoopTimes().size(), 1u);
    EXPECT_EQ(scene->LoopTimes()[0], static_cast<std::int64_t>(static_cast<double>(expected) * 1e6));
}

TEST_F(RenderLoop, CommandsRunInPushOrderAndThoseTheyPushRunInTheSameIteration) {
    Start();
    std::vector<std::pair<std::string, int>> runs;
    Post([&](Vant::RenderingState&) {
        runs.push_back({"a", clock.Entered()});
        Post([&](Vant::RenderingState&) { runs.push_back({"pushed by a", clock.Entered()}); });
    });
    Post([&](Vant::RenderingState&) { runs.push_back({"b", clock.Entered()}); });
    // An empty function fails on the render thread; the commands after it still run.
    Post(std::function<void(Vant::RenderingState&)>());
    Post([&](Vant::RenderingState&) { runs.push_back({"c", clock.Entered()}); });
    ASSERT_TRUE(clock.Run());
    const std::vector<std::pair<std::string, int>> expected = {{"a", 1}, {"b", 1}, {"c", 1}, {"pushed by a", 1}};
    EXPECT_EQ(runs, expected);
}

// A rendering state that takes device changes from the framework bus.
class ListeningRenderingState final : public Vant::RenderingState {
public:
    ListeningRenderingState(Vant::Framework* framework, ParkingClock* clock, std::vector<std::string>* runs)
        : RenderingState(framework, clock), m_clock(clock), m_runs(runs) {}

    void OnDeviceChanged(Vant::ControllerDeviceChangedEvent& event) {
        m_runs->push_back("device " + std::to_string(event.m_deviceKind) + " in " + std::to_string(m_clock->Entered()));
        handlerThread = std::this_thread::get_id();
    }

    std::thread::id handlerThread;

private:
    ParkingClock* m_clock;
    std::vector<std::string>* m_runs;
};

TEST_F(RenderLoop, FrameworkEventsRunOnTheRenderThreadBeforeTheCommands) {
    Vant::AppMsm msm;
    std::vector<std::string> runs;
    auto listening = Vant::MakeShared<ListeningRenderingState>(Vant::GetAllocatorCore(), &framework, &clock, &runs);
    state = listening;
    ASSERT_TRUE(clock.WaitParked(1));
    listening->GetEventNode().SetBus(&msm.GetEventBus());
    listening->Subscribe(&ListeningRenderingState::OnDeviceChanged);

    Post([&](Vant::RenderingState&) { runs.push_back("command in " + std::to_string(clock.Entered())); });
    const Vant::ControllerDeviceChangedEvent events[2] = {{1}, {2}};
    msm.GetEventBus().Post<Vant::ControllerDeviceChangedEvent>({}, events, 2);
    msm.Update(0.0f); // dispatching only queues the calls
    EXPECT_TRUE(runs.empty());
    ASSERT_TRUE(clock.Run());
    EXPECT_EQ(runs, (Lines{"device 1 in 1", "device 2 in 1", "command in 1"}));
    EXPECT_NE(listening->handlerThread, std::this_thread::get_id());

    // Off the bus before the machine goes.
    clock.Free();
    state.reset();
    listening.reset();
}

TEST_F(RenderLoop, WindowModeCommandsWaitForADrawableWindowAndKeepThePendingSize) {
    Start();
    window->canDraw = false;
    testing::internal::CaptureStdout();
    state->PostWindowMode(Vant::RenderingState::kFullScreen, 1600, 900);
    state->PostWindowMode(Vant::RenderingState::kBorderlessFullScreen, 1920, 1080);
    ASSERT_TRUE(clock.Run());
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("executing RenderingStateGenericCmd fullScreen/brls=1"), std::string::npos);
    EXPECT_NE(output.find("executing RenderingStateGenericCmd size=1600x900\n"), std::string::npos);
    EXPECT_NE(output.find("executing RenderingStateGenericCmd fullScreen/brls=2"), std::string::npos);
    EXPECT_NE(output.find("executing RenderingStateGenericCmd size=1600x900 (m_deferredResize)"), std::string::npos);
    ASSERT_TRUE(state->HasDeferredResize());
    EXPECT_EQ(state->GetPendingVideoMode().width, 1600u);
    EXPECT_EQ(state->GetPendingVideoMode().height, 900u);
    EXPECT_TRUE(state->GetPendingVideoMode().fullScreen);
    EXPECT_TRUE(state->GetPendingVideoMode().borderless);

    // A resize while a change is pending keeps its flags; the minimised window is left alone.
    state->PostResize(800, 600);
    ASSERT_TRUE(clock.Run());
    EXPECT_EQ(log.Lines(), (Lines{}));
    EXPECT_EQ(state->GetPendingVideoMode().width, 800u);
    EXPECT_TRUE(state->GetPendingVideoMode().borderless);

    window->canDraw = true;
    ASSERT_TRUE(clock.Run());
    EXPECT_EQ(log.Lines(), (Lines{"set mode 800x600 11"}));
    EXPECT_FALSE(state->HasDeferredResize());

    // The size asked for now is the command's own again.
    state->PostWindowMode(Vant::RenderingState::kWindowed, 1024, 768);
    ASSERT_TRUE(clock.Run());
    EXPECT_EQ(log.Lines(), (Lines{"set mode 800x600 11", "set mode 1024x768 00"}));
}

TEST_F(RenderLoop, WindowModeFlagsAndResizeFlags) {
    Start();
    window->canDraw = false;
    const struct {
        std::int32_t mode;
        bool fullScreen;
        bool borderless;
    } modes[] = {{0, false, false}, {1, true, false}, {2, true, true}, {7, false, false}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.mode);
        Post([](Vant::RenderingState& target) { target.PostResize(1, 1); });
        state->PostWindowMode(mode.mode, 640, 480);
        ASSERT_TRUE(clock.Run());
        // Pending since the resize: its size wins, the mode's flags apply.
        EXPECT_EQ(state->GetPendingVideoMode().width, 1u);
        EXPECT_EQ(state->GetPendingVideoMode().fullScreen, mode.fullScreen);
        EXPECT_EQ(state->GetPendingVideoMode().borderless, mode.borderless);
    }

    // Without a pending change a resize takes the window's flags.
    window->canDraw = true;
    window->width = 1;
    window->height = 1;
    window->fullScreen = false;
    window->borderless = false;
    ASSERT_TRUE(clock.Run()); // the pending mode equals the window's: nothing to change
    EXPECT_FALSE(state->HasDeferredResize());
    EXPECT_EQ(log.Lines(), (Lines{}));
    window->canDraw = false;
    window->fullScreen = true;
    state->PostResize(1280, 1024);
    ASSERT_TRUE(clock.Run());
    EXPECT_TRUE(state->GetPendingVideoMode().fullScreen);
    EXPECT_FALSE(state->GetPendingVideoMode().borderless);
    EXPECT_EQ(state->GetPendingVideoMode().width, 1280u);
}

TEST_F(RenderLoop, AppliedWindowModeRebuildsTheActiveCompositorForTheNewSize) {
    StartDrawing();
    EXPECT_EQ(log.Lines(), (Lines{"create gui 1280x720", "gui buffers 65536 136072"}));
    log.Clear();
    state->PostWindowMode(Vant::RenderingState::kWindowed, 1024, 768);
    ASSERT_TRUE(clock.Run());
    EXPECT_EQ(log.Lines(), (Lines{"set mode 1024x768 00", "create gui 1024x768"}));
    EXPECT_EQ(state->GetActiveCompositorName(), Vant::StringHash("gui"));
}

TEST_F(RenderLoop, RenderSettingsRebuildTheGraphAtTheRenderSize) {
    Vant::RenderSettingsConfigVariables& settings = Vant::GetRenderSettingsConfigVariables();
    Vant::DisplayConfigVariables& display = Vant::GetDisplayConfigVariables();
    StartDrawing();
    log.Clear();
    settings.upscale.Set(Vant::UtfString("50%"));
    ASSERT_TRUE(clock.Run());
    EXPECT_EQ(log.Lines(), (Lines{"create gui 640x360"}));
    EXPECT_EQ(std::string(Vant::GetFrameworkConfigVariables().renderResolution.Get().c_str()), "640x360");
    EXPECT_EQ(std::string(settings.upsampling.Get().c_str()), "upsample");

    // A shadow quality that is no preset changes nothing.
    log.Clear();
    testing::internal::CaptureStdout();
    settings.shadowQuality.Set(Vant::UtfString("extreme"));
    ASSERT_TRUE(clock.Run());
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("Error: invalid r_shadow_quality value: extreme"), std::string::npos) << output;
    EXPECT_EQ(log.Lines(), Lines());

    // A video mode resizes the window; one without its depth does nothing.
    display.videoMode.Set(Vant::UtfString("1024x768"));
    ASSERT_TRUE(clock.Run());
    EXPECT_EQ(log.Lines(), Lines());
    display.videoMode.Set(Vant::UtfString("1024x768:32"));
    ASSERT_TRUE(clock.Run());
    EXPECT_EQ(log.Lines(), (Lines{"set mode 1024x768 00", "create gui 512x384"}));

    Restart();
    settings.upscale.Set(settings.upscale.GetDefault());
    settings.shadowQuality.Set(settings.shadowQuality.GetDefault());
    display.videoMode.Set(display.videoMode.GetDefault());
}

TEST_F(RenderLoop, CompositorsAreCachedByNameUntilAReset) {
    Start();
    auto other = Vant::MakeShared<FakeScene>(Vant::GetAllocatorCore());
    state->PostInitRenderingState("gui", scene, false);
    state->PostInitRenderingState("gui", scene, false);
    state->PostInitRenderingState("pbr_compositor", scene, false);
    state->PostInitRenderingState("gui", other, false);
    ASSERT_TRUE(clock.Run());
    EXPECT_EQ(log.Lines(), (Lines{"create gui 1280x720", "create pbr_compositor 1280x720"}));
    EXPECT_TRUE(state->IsInitialized());
    EXPECT_EQ(state->GetActiveCompositorName(), Vant::StringHash("gui"));
    // The old scene stops; the new one trails by `rendering_interpolation_delay` (33 ms).
    EXPECT_TRUE(scene->stopped.load());
    EXPECT_FALSE(other->stopped.load());
    EXPECT_FLOAT_EQ(other->delay.load(), 0.033f);

    // "r_init_compositor" rebuilds the active graph from its description.
    log.Clear();
    Vant::Console::GetOrCreateInstance()->Execute("r_init_compositor");
    ASSERT_TRUE(clock.Run());
    EXPECT_EQ(log.Lines(), (Lines{"create gui 1280x720"}));
    state->PostInitRenderingState("pbr_compositor", other, false);
    ASSERT_TRUE(clock.Run());
    EXPECT_EQ(log.Lines(), (Lines{"create gui 1280x720", "create pbr_compositor 1280x720"}))
        << "the reset dropped every cached graph";
}

TEST_F(RenderLoop, InitCompositorCommandWithoutAGraphDoesNothing) {
    Start();
    state->RunInitCompositorCommand({});
    ASSERT_TRUE(clock.Run());
    EXPECT_EQ(log.Lines(), (Lines{}));
    EXPECT_FALSE(state->IsInitialized());
}

TEST_F(RenderLoop, FocusAndSuspensionChangeAtOnceAndReachTheWindowOnTheRenderThread) {
    Start();
    testing::internal::CaptureStdout();
    state->OnFocusLost();
    state->OnSuspendEvent();
    EXPECT_FALSE(state->HasFocus());
    EXPECT_TRUE(state->IsSuspended());
    EXPECT_EQ(log.Lines(), (Lines{}));
    ASSERT_TRUE(clock.Run());
    state->OnResumeEvent();
    state->OnFocusGain();
    EXPECT_TRUE(state->HasFocus());
    EXPECT_FALSE(state->IsSuspended());
    ASSERT_TRUE(clock.Run());
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.Lines(), (Lines{"window focus lost", "window suspend", "window resume", "window focus gained"}));
    for (const char* line : {"OnFocusLost", "OnSuspendEvent", "OnResumeEvent", "OnFocusGain"})
        EXPECT_NE(output.find(line), std::string::npos) << line;
}

TEST_F(RenderLoop, AccessGoesToOneStateAndItsReleaseWaitsForTheRenderThread) {
    StartDrawing();
    Vant::RenderingAccess::Release(&owner);
    log.Clear();

    AccessState first(&log);
    AccessState second(&log);
    ASSERT_TRUE(first.AcquireRenderingAccess());
    EXPECT_EQ(first.GetRenderingState(), state.get());
    EXPECT_TRUE(first.AcquireRenderingAccess()) << "the owner may ask again";
    EXPECT_FALSE(second.AcquireRenderingAccess());
    EXPECT_EQ(Vant::RenderingAccess::GetOwner(), &first);

    // The render thread is parked: the release cannot finish until it runs an iteration.
    std::atomic<bool> returned{false};
    std::thread releaser([&] {
        first.ReleaseRenderingAccess();
        log.Add("release returned");
        returned = true;
    });
    const bool finished = AppTest::WaitUntil([&] { return returned.load() || (clock.Run() && false); });
    if (!finished)
        clock.Free(); // lets a broken case end instead of hanging
    releaser.join();
    ASSERT_TRUE(finished);
    EXPECT_EQ(log.Lines(),
              (Lines{"access acquired", "access acquired", "present", "access released", "release returned"}));
    EXPECT_EQ(Vant::RenderingAccess::GetOwner(), nullptr);
    EXPECT_EQ(first.GetRenderingState(), nullptr);
    ASSERT_TRUE(second.AcquireRenderingAccess());
    Vant::RenderingAccess::Release(&second);
}

TEST_F(RenderLoop, DestructionEndsTheThreadAndDropsQueuedCommands) {
    StartDrawing();
    ASSERT_EQ(Vant::RenderingAccess::GetRenderingState(), state.get());
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    Post([alive = std::move(alive)](Vant::RenderingState&) {});
    clock.Free();
    state.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(Vant::RenderingAccess::GetRenderingState(), nullptr);
    EXPECT_EQ(Vant::RenderingAccess::GetOwner(), nullptr);
    EXPECT_EQ(log.Lines().back(), "gui buffers usage") << "logged once the loop has ended";
}

TEST(RenderingState, TheFrameworkMakesARegisteredRenderingState) {
    EventLog log;
    AppTest::SpyEnvironment environment(&log);
    Vant::Framework framework(nullptr, nullptr, Vant::SharedPtr<Vant::AppState>(), &environment);
    Vant::SharedPtr<Vant::RenderingState> state = framework.CreateRenderingState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(Vant::RenderingAccess::GetRenderingState(), state.get());
    EXPECT_TRUE(state->IsRenderThreadRunning());
    state.reset();
    EXPECT_EQ(Vant::RenderingAccess::GetRenderingState(), nullptr);
}

// The three misuses that stop the program.
void ChangeCompositorBeforeInitialising() {
    ParkingClock clock;
    Vant::RenderingState state(nullptr, &clock);
    clock.WaitParked(1);
    state.ChangeCompositor(Vant::StringHash("gui"), false);
}

void InitialiseAnUnknownCompositor() {
    EventLog log;
    AppTest::SpyEnvironment environment(&log);
    Vant::Framework framework(nullptr, nullptr, Vant::SharedPtr<Vant::AppState>(), &environment);
    ParkingClock clock;
    auto compositor = Vant::MakeUnique<FakeCompositor>(Vant::GetAllocatorCore(), &log, &clock);
    compositor->unknown.insert("missing");
    Vant::FrameworkPorts ports;
    ports.compositor = std::move(compositor);
    framework.SetPorts(std::move(ports));
    Vant::RenderingState state(&framework, &clock);
    clock.WaitParked(1);
    state.InitRenderingState(Vant::StringHash("missing"), Vant::SharedPtr<Vant::GraphicsScenePort>(), false, true);
}

void InitialiseTheGuiTwice() {
    ParkingClock clock;
    Vant::RenderingState state(nullptr, &clock);
    clock.WaitParked(1);
    state.InitGui();
    state.InitGui();
}

TEST(RenderingStateDeathTest, MisusesAreFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ChangeCompositorBeforeInitialising(),
                 "\\[Error\\] m_isInitialized\n.*at engine/vant/app/framework/RenderingState");
    EXPECT_DEATH(InitialiseAnUnknownCompositor(), "\\[Error\\] !m_activeCompositor\\.IsNull\\(\\)");
    EXPECT_DEATH(InitialiseTheGuiTwice(), "\\[Error\\] m_isGuiInitialized == 0");
}

TEST_F(RenderLoop, InitGuiSizesTheSceneMakesTheCursorAndInterpolatesTheSceneDrawn) {
    Start();
    state->PostInitRenderingState("gui", scene, false);
    PostInitGui();
    ASSERT_TRUE(clock.Run());
    ASSERT_TRUE(state->IsGuiInitialized());
    Vant::GuiScene& gui = state->GetGuiScene();
    EXPECT_FLOAT_EQ(gui.GetScreenSize().x, static_cast<float>(window->GetWidth()));
    EXPECT_FLOAT_EQ(gui.GetScreenSize().y, static_cast<float>(window->GetHeight()));
    ASSERT_NE(state->GetSoftwareCursor(), nullptr);
    EXPECT_TRUE(gui.HasRootInstance(Vant::GamepadCursorGui::kRootName));
    EXPECT_FALSE(state->GetSoftwareCursor()->IsShown());
    EXPECT_EQ(Vant::GuiManager::GetInstance().GetPopupManager(), state->GetPopupManager());

    Vant::GuiInterpolator* interpolator = state->GetGuiInterpolator();
    ASSERT_NE(interpolator, nullptr);
    EXPECT_EQ(scene->GetListeners(), (Vant::Vector<Vant::GraphicsSceneListener*>{interpolator}));
    // The interpolator follows the scene drawn; an initialisation with the same scene adds nothing.
    state->PostInitRenderingState("gui", scene, false);
    auto other = Vant::MakeShared<FakeScene>(Vant::GetAllocatorCore());
    state->PostInitRenderingState("gui", other, false);
    ASSERT_TRUE(clock.Run());
    EXPECT_TRUE(scene->GetListeners().empty());
    EXPECT_EQ(other->GetListeners(), (Vant::Vector<Vant::GraphicsSceneListener*>{interpolator}));
    clock.Free();
    state.reset();
    EXPECT_TRUE(other->GetListeners().empty()) << "a state that goes leaves no listener behind";
}

// A GUI scene that logs its viewport and each frame it builds: dt in hundredths, the slot written.
class PublishingGuiScene final : public Vant::GuiScenePort {
public:
    explicit PublishingGuiScene(EventLog* log) : m_log(log) {}
    void OnControllerDeviceChanged(std::uint8_t) override {}
    void SetViewport(std::uint32_t width, std::uint32_t height) override {
        m_log->Add("viewport " + std::to_string(width) + "x" + std::to_string(height));
    }
    void Update(float dt, Vant::GuiSceneState& state) override {
        m_log->Add("build " + std::to_string(static_cast<int>(dt * 100.0f + 0.5f)) + " into slot " +
                   std::to_string(state.GetSlotIndex()));
    }

private:
    EventLog* m_log;
};

TEST_F(RenderLoop, SyncGuiPublishesOneFrameIntoTheSlotOfTheFrameBeingBuilt) {
    framework.CreateOverlays();
    Start();
    state->PostInitRenderingState("gui", scene, false);
    PostInitGui();
    ASSERT_TRUE(clock.Run());
    ASSERT_TRUE(state->IsInitialized());
    ASSERT_TRUE(state->IsGuiInitialized());
    ASSERT_TRUE(owner.AcquireRenderingAccess());
    Vant::GuiStateHostMultithreaded* host = state->GetGuiStateHost();
    ASSERT_NE(host, nullptr);

    // The overlays are updated in the order of their name hashes.
    std::vector<std::string> overlays = {"console", "sound_gui", "voice_gui", "profiler", "time_tracker"};
    std::sort(overlays.begin(), overlays.end(), [](const std::string& a, const std::string& b) {
        return Vant::StringHash(a.c_str()) < Vant::StringHash(b.c_str());
    });
    PublishingGuiScene gui(&log);
    window->width = 1600;
    window->height = 900;
    for (std::uint32_t slot : {2u, 0u, 1u}) {
        SCOPED_TRACE(slot);
        log.Clear();
        scene->guiSlot = slot;
        Vant::GuiSceneState* published = owner.SyncGui(0.25f, &gui, scene.get());
        ASSERT_NE(published, nullptr);
        EXPECT_EQ(published->GetSlotIndex(), slot);
        Lines expected;
        for (const std::string& name : overlays)
            expected.push_back(name + " update");
        expected.insert(expected.end(),
                        {"gui pending updates", "viewport 1600x900", "build 25 into slot " + std::to_string(slot)});
        EXPECT_EQ(log.Lines(), expected);
        EXPECT_EQ(host->GetWriterCount(slot), 0) << "the slot is unlocked again for the render thread";
    }

    // Nothing to publish from: no GUI scene touches nothing; no graphics scene publishes nothing.
    log.Clear();
    EXPECT_EQ(owner.SyncGui(0.25f, nullptr, scene.get()), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(owner.SyncGui(0.25f, &gui, nullptr), nullptr);
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("build"), std::string::npos) << line;
}

// A simple GUI state with a GUI scene of its own.
class PublishingSimpleGuiState final : public Vant::SimpleGuiState {
public:
    PublishingSimpleGuiState(EventLog* log, Vant::SharedPtr<Vant::GraphicsScenePort> frames)
        : SimpleGuiState("gui/test_screen") {
        m_guiScene = Vant::MakeShared<PublishingGuiScene>(Vant::GetAllocatorCore(), log);
        m_graphicsScene = std::move(frames);
    }
};

TEST_F(RenderLoop, SimpleGuiStatePublishesOnlyOnceRenderingIsInitialisedAndWhileItHoldsAccess) {
    Start();
    PostInitGui();
    ASSERT_TRUE(clock.Run());
    PublishingSimpleGuiState first(&log, scene);
    PublishingSimpleGuiState second(&log, scene);
    log.Clear();

    first.OnUpdate(0.5f);
    EXPECT_EQ(first.GetRenderingState(), state.get());
    EXPECT_TRUE(log.Lines().empty()) << "access taken, but rendering is not initialised yet";
    ASSERT_TRUE(clock.Run()); // runs the initialisation the access asked for
    EXPECT_EQ(state->GetActiveCompositorName(), Vant::StringHash("gui"));
    log.Clear();

    first.OnUpdate(0.5f);
    second.OnUpdate(0.5f);
    first.OnUpdate(0.25f);
    const Lines published = {"gui pending updates", "viewport 1280x720", "build 50 into slot 0",
                             "gui pending updates", "viewport 1280x720", "build 25 into slot 0"};
    EXPECT_EQ(log.Lines(), published) << "the second state does not draw while the first holds access";
    EXPECT_EQ(second.GetRenderingState(), nullptr);
    ASSERT_TRUE(clock.Run());
    EXPECT_EQ(compositor->created.load(), 1) << "holding access does not initialise rendering again";

    // Leaving gives access back through the render thread; then the second state takes over.
    std::atomic<bool> left{false};
    std::thread leaver([&] {
        first.OnLeave();
        left = true;
    });
    const bool finished = AppTest::WaitUntil([&] { return left.load() || (clock.Run() && false); });
    if (!finished)
        clock.Free();
    leaver.join();
    ASSERT_TRUE(finished);
    log.Clear();
    second.OnUpdate(0.5f);
    EXPECT_EQ(second.GetRenderingState(), state.get());
    EXPECT_EQ(log.Lines(), (Lines{"gui pending updates", "viewport 1280x720", "build 50 into slot 0"}))
        << "rendering is already initialised: the first update with access publishes";
    Vant::RenderingAccess::Release(&second);
}

void SyncGuiWithoutRenderingState() {
    RenderTest::EventLog log;
    PublishingGuiScene gui(&log);
    RenderTest::FakeScene frames;
    Vant::BaseFrameworkState state;
    state.SyncGui(0.1f, &gui, &frames);
}

TEST(BaseFrameworkStateDeathTest, SyncGuiWithoutAnInitialisedRenderingStateEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(SyncGuiWithoutRenderingState(), "\\[Error\\] m_renderingState->IsInitialized\\(\\)");
}

} // namespace RenderingStateTest
