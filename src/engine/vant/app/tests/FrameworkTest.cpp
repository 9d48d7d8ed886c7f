#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/vant/app/console/Binder.h"
#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/framework/ControllerDeviceChangedEvent.h"
#include "engine/vant/app/framework/Framework.h"
#include "engine/vant/app/framework/FrameworkConfigVariables.h"
#include "engine/vant/app/framework/RenderingState.h"
#include "engine/vant/app/framework/ResourcePluginTable.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "engine/vant/app/tests/AppTestSupport.h"
#include "engine/vant/app/tests/FrameworkTestSupport.h"
#include "engine/vant/gui/GuiManager.h"
#include "engine/vant/gui/GuiScene.h"
#include "vuz/vant/config/CoreConfigVariables.h"
#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/resource/ResourcePlugin.h"
#include "vuz/vant/vfs/Vfs.h"

namespace AppTest {
struct Tick {
    int sequence = 0;
};
} // namespace AppTest

VANT_EVENT_GENERATED_ID(AppTest::Tick);

namespace {

using namespace AppTest;
using Lines = std::vector<std::string>;
using Vant::AppState;
using Vant::ControllerDeviceChangedEvent;
using Vant::SharedPtr;

using AppTest::kMillisecond;

using AppTest::MakeState;

// Settings the cases change are put back.
class FrameworkTest : public ::testing::Test {
protected:
    void TearDown() override {
        Vant::FrameworkConfigVariables& variables = Vant::GetFrameworkConfigVariables();
        variables.mouseHideIdleCursorLatency.Set(0.0f);
        variables.mouseSensitivity.Set(1.0f);
    }

    EventLog log;
    SpyEnvironment environment{&log};
    SpyApplication application{&log};
};

TEST_F(FrameworkTest, InitRunsItsStepsInOrderAndTheFirstStateLast) {
    auto framework = std::make_unique<SpyFramework>(&application, &environment, &log);
    EXPECT_EQ(log.Lines(), (Lines{"type registrations", "platform updated by states 1"}));
    log.Clear();

    framework->SetControllerWatch(true);
    auto first = MakeState(&log, "first", true);
    framework->Init(first);
    const Lines expected = {"LoadConfig",           "task scheduler " + Text(Vant::GetTaskSchedulerThreadCount()),
                            "platform runtime",     "SelectRenderSystem",
                            "CreateRenderWindow",   "InitAudioSettings",
                            "InitLampSettings",     "CreateRenderingState",
                            "overlay console",      "overlay sound_gui",
                            "overlay voice_gui",    "overlay profiler",
                            "overlay time_tracker", "resource manager 2 32",
                            "gamepad pointer",      "listener added",
                            "mouse sensitivity 1"};
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_EQ(framework->GetOverlayCount(), 5u);
    EXPECT_NE(framework->FindOverlay(Vant::StringHash("time_tracker")), nullptr);
    EXPECT_EQ(framework->GetRenderingState(), nullptr);

    // Queued by Init, entered by the next update, started by the one after.
    log.Clear();
    EXPECT_EQ(framework->GetMsm().GetActiveStateCount(), 0u);
    framework->Update(0.016f);
    EXPECT_EQ(framework->GetMsm().GetActiveStateCount(), 1u);
    framework->Update(0.016f);
    EXPECT_EQ(log.Lines(), (Lines{"first enter"}));

    // The sensitivity follows its setting until the framework goes.
    log.Clear();
    Vant::GetFrameworkConfigVariables().mouseSensitivity.Set(2.5f);
    framework->Shutdown();
    framework.reset();
    Vant::GetFrameworkConfigVariables().mouseSensitivity.Set(3.0f);
    const Lines lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "mouse sensitivity 2.5");
    EXPECT_EQ(lines.back(), "listener removed");
}

// A plugin of a type nobody else serves; it reads nothing.
class ApplicationProbePlugin final : public Vant::ResourcePlugin {
public:
    ApplicationProbePlugin() : ResourcePlugin(Vant::MakeTypeHash("ApplicationProbe"), 0) {}
    bool Parse(Vant::SeekableStream&, Vant::UtfStringView, bool) override { return false; }
};

class ManagedEnvironment final : public SpyEnvironment {
public:
    using SpyEnvironment::SpyEnvironment;
    Vant::ResourceManager* GetResourceManager() override { return &manager; }
    Vant::ResourceManager manager;
};

TEST_F(FrameworkTest, TheApplicationsPluginsJoinTheOneRegistrationPass) {
    Vant::Vfs vfs;
    ManagedEnvironment managed(&log);
    managed.manager.Init(&vfs, 1);
    SpyFramework framework(&application, &managed, &log);
    int calls = 0;
    bool managerReadyBefore = true;
    framework.SetApplicationPlugins([&](Vant::ResourcePluginSink& sink) {
        ++calls;
        managerReadyBefore = managed.manager.IsReady();
        sink.AddPlugin(Vant::MakeUnique<ApplicationProbePlugin>(Vant::GetAllocatorCore()));
    });
    framework.PostInit();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(managerReadyBefore) << "added before the plugins read what is mounted";
    Vant::ResourcePlugin* probe = managed.manager.GetPlugin(Vant::MakeTypeHash("ApplicationProbe"));
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->IsRegistered());
    managed.manager.Shutdown();
}

TEST_F(FrameworkTest, TheConsoleListensToTheApplicationsInputFromPostInitToShutdown) {
    auto bound = std::make_unique<SpyFramework>(&application, &environment, &log);
    EXPECT_EQ(application.listeners.GetListenerCount(), 0u);
    bound->PostInit();
    EXPECT_EQ(application.listeners.GetListenerCount(), 1u);
    // A second start-up in the process moves the one process console, and a repeat adds nothing.
    SpyApplication other(&log);
    {
        SpyFramework second(&other, &environment, &log);
        second.PostInit();
        second.PostInit();
        EXPECT_EQ(application.listeners.GetListenerCount(), 0u);
        EXPECT_EQ(other.listeners.GetListenerCount(), 1u);
    }
    EXPECT_EQ(other.listeners.GetListenerCount(), 0u) << "a framework gone without shutdown lets go too";

    bound->PostInit();
    bound->Init(SharedPtr<AppState>());
    bound->Shutdown();
    EXPECT_EQ(application.listeners.GetListenerCount(), 0u);
    // The binder now answers to no context: a later release is not queued.
    application.listeners.SendKeyUp(Vant::ControllerId::NONE, 124);
    EXPECT_EQ(Vant::Console::GetOrCreateInstance()->GetBinder().GetQueuedCount(), 0u);
}

TEST_F(FrameworkTest, ShutdownLeavesTheRenderingStateFirstThenReleasesInOrder) {
    SpyFramework framework(&application, &environment, &log);
    framework.makeRenderingState = true;
    framework.Init(SharedPtr<AppState>());
    ASSERT_NE(framework.GetRenderingState(), nullptr);

    // Activated before the others, so newest-first alone would leave it last.
    framework.GetMsm().Push(framework.GetRenderingState());
    framework.Update(0.0f);
    auto a = MakeState(&log, "a");
    auto b = MakeState(&log, "b");
    framework.GetMsm().Push(a);
    framework.GetMsm().Push(b);
    framework.Update(0.0f);
    auto* rendering = static_cast<SpyRenderingState*>(framework.GetRenderingState().get());
    ASSERT_TRUE(WaitUntil([&] { return a->enters + b->enters + rendering->enters == 3; }));

    environment.notClosedAnswers = 2;
    log.Clear();
    framework.Shutdown();
    const Lines expected = {"rendering leave",
                            "b leave",
                            "a leave",
                            "close executor 0",
                            "close executor 1",
                            "close executor 2",
                            "close executor 3",
                            "executor closed? 0",
                            "executor closed? 0",
                            "executor closed? 0",
                            "executor closed? 1",
                            "executor closed? 2",
                            "executor closed? 3",
                            "release debug screen text",
                            "delete compositor descriptions",
                            "clear gui items",
                            "remove language callback",
                            "stop sound library",
                            "resource manager shutdown"};
    EXPECT_EQ(log.Lines(), expected);
    // Asked again 100 ms after each refusal.
    EXPECT_EQ(environment.clock.Sleeps(), (std::vector<std::int64_t>{FakeClock::kStart + 100 * kMillisecond,
                                                                     FakeClock::kStart + 200 * kMillisecond}));
    EXPECT_EQ(framework.GetRenderingState(), nullptr);
    EXPECT_EQ(framework.GetMsm().GetActiveStateCount(), 0u);
}

int g_registrationRuns = 0;
void CountRegistration(Vant::TypeRegistry&) { ++g_registrationRuns; }

// Runs the queue of its own registrar, as the process environment runs the process's.
class RegistrarEnvironment final : public SpyEnvironment {
public:
    using SpyEnvironment::SpyEnvironment;
    void RunQueuedTypeRegistrations() override { registrar.RunAll(registry); }

    Vant::TypeRegistrar registrar;
    Vant::TypeRegistry registry;
};

TEST_F(FrameworkTest, ASecondFrameworkDoesNotRunTheQueuedTypeRegistrationsAgain) {
    RegistrarEnvironment queued(&log);
    queued.registrar.Add(Vant::MakeTypeHash("FrameworkTestQueuedType"), &CountRegistration);
    g_registrationRuns = 0;
    { SpyFramework first(&application, &queued, &log); }
    { SpyFramework second(&application, &queued, &log); }
    EXPECT_EQ(g_registrationRuns, 1);
}

// One input event of the watcher table.
struct Input {
    enum Kind { Button, Stick, Trigger } kind;
    std::uint8_t device;
    float value = 0.0f;
};

struct Step {
    std::vector<Input> inputs;
    float dt;
    std::uint8_t kind; // the watcher's kind after the update
    char cursor;       // S shown, H hidden, - not set
};

struct Scenario {
    const char* name;
    float latency;
    bool mouse;
    std::vector<Step> steps;
    std::vector<int> posted;
};

constexpr std::uint8_t kKeyboard = 0;
constexpr std::uint8_t kPad = 1;
constexpr std::uint8_t kMouse = 2;
constexpr std::uint8_t kTouch = 3;

const Scenario kScenarios[] = {
    {"a latency of 0 switches the watch off",
     0.0f,
     true,
     {{{{Input::Button, kKeyboard}}, 1.0f, 4, '-'}, {{{Input::Button, kPad}}, 1.0f, 4, '-'}},
     {}},
    {"no input at all is keyboard and mouse, posted once",
     2.0f,
     true,
     {{{}, 0.5f, 2, 'S'}, {{}, 0.5f, 2, 'S'}, {{}, 5.0f, 2, 'S'}},
     {2}},
    {"without a mouse the pad is in use",
     2.0f,
     false,
     {{{}, 0.5f, 1, '-'}, {{{Input::Button, kKeyboard}}, 0.5f, 1, '-'}},
     {1}},
    {"the pad takes over once the keyboard has been idle longer than the pad by the latency",
     2.0f,
     true,
     {{{{Input::Button, kKeyboard}}, 1.0f, 2, 'S'},
      {{{Input::Stick, kPad, 0.5f}}, 1.0f, 2, 'S'},
      {{{Input::Stick, kPad, -0.5f}}, 1.0f, 2, 'S'},
      {{{Input::Trigger, kPad, 0.8f}}, 1.0f, 1, 'H'},
      {{{Input::Button, kMouse}}, 1.0f, 2, 'S'}},
     {2, 1, 2}},
    {"sticks and triggers count only beyond 0.3",
     2.0f,
     true,
     {{{{Input::Button, kKeyboard}}, 1.0f, 2, 'S'},
      {{{Input::Stick, kPad, 0.3f}, {Input::Trigger, kPad, -0.3f}}, 1.0f, 2, 'S'},
      {{{Input::Stick, kPad, -0.3f}, {Input::Trigger, kPad, 0.3f}}, 1.0f, 2, 'S'},
      {{{Input::Stick, kPad, 0.3f}}, 1.0f, 2, 'S'},
      {{{Input::Stick, kPad, 0.31f}}, 1.0f, 1, 'H'}},
     {2, 1}},
    {"other devices' buttons and axes are not pad use",
     2.0f,
     true,
     {{{{Input::Button, kKeyboard}}, 1.0f, 2, 'S'},
      {{{Input::Stick, kKeyboard, 0.9f}, {Input::Trigger, kMouse, 0.9f}, {Input::Button, kTouch}}, 1.0f, 2, 'S'},
      {{{Input::Stick, kKeyboard, 0.9f}}, 1.0f, 2, 'S'},
      {{{Input::Trigger, kMouse, 0.9f}}, 1.0f, 2, 'S'}},
     {2}},
};

TEST_F(FrameworkTest, ControllerWatcherDecidesTheDeviceInUse) {
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        Vant::GetFrameworkConfigVariables().mouseHideIdleCursorLatency.Set(scenario.latency);
        SpyApplication app(&log);
        app.input.hasMouse = scenario.mouse;
        SpyFramework framework(&app, &environment, &log);
        framework.SetControllerWatch(true);
        framework.Init(SharedPtr<AppState>());

        std::vector<int> posted;
        Vant::FrameworkEventNode observer;
        observer.SetBus(&framework.GetMsm().GetEventBus());
        observer.Subscribe<ControllerDeviceChangedEvent>(
            [&](ControllerDeviceChangedEvent& event) { posted.push_back(event.m_deviceKind); });

        std::string cursor;
        for (const Step& step : scenario.steps) {
            for (const Input& input : step.inputs) {
                app.input.Queue([input](Vant::InputActivityListener& listener) {
                    if (input.kind == Input::Button)
                        listener.OnButtonPressed(input.device, 65);
                    else if (input.kind == Input::Stick)
                        listener.OnStickMoved(input.device, 0, input.value, -input.value);
                    else
                        listener.OnTriggerMoved(input.device, 0, input.value);
                });
            }
            const std::size_t calls = app.input.mouse.cursor.size();
            framework.Update(step.dt);
            EXPECT_EQ(framework.GetControllerDevice(), step.kind);
            cursor += app.input.mouse.cursor.size() == calls ? '-' : app.input.mouse.cursor.back();
        }
        framework.GetMsm().GetEventBus().Update(0.0f);

        std::string expectedCursor;
        for (const Step& step : scenario.steps)
            expectedCursor += step.cursor;
        EXPECT_EQ(cursor, expectedCursor);
        EXPECT_EQ(posted, scenario.posted);
        framework.Shutdown();
    }
}

TEST_F(FrameworkTest, TheWatcherStaysOutOfTheInputContextUnlessEnabled) {
    Vant::GetFrameworkConfigVariables().mouseHideIdleCursorLatency.Set(2.0f);
    {
        SpyFramework framework(&application, &environment, &log);
        framework.Init(SharedPtr<AppState>());
        framework.Update(1.0f);
        EXPECT_EQ(framework.GetControllerDevice(), 4);
        framework.Shutdown();
    }
    for (const std::string& line : log.Lines()) {
        EXPECT_NE(line, "listener added");
        EXPECT_NE(line, "listener removed");
    }
    EXPECT_TRUE(application.input.mouse.cursor.empty());
}

// A state that counts the ticks the main thread posts; it handles them on its own thread.
class TickState : public ScriptedState {
public:
    TickState(EventLog* log, const char* name, float rate) : ScriptedState(log, name, false, rate) {}

    std::int32_t OnEnter() override {
        Subscribe(&TickState::OnTick);
        return ScriptedState::OnEnter();
    }

    std::atomic<int> ticks{0};
    std::atomic<bool> offThread{true};

private:
    void OnTick(Tick&) {
        if (std::this_thread::get_id() != enterThread)
            offThread = false;
        ++ticks;
    }
};

TEST_F(FrameworkTest, RunsThreadedAndMainThreadStatesFromInitToShutdown) {
    SpyFramework framework(&application, &environment, &log);
    framework.SetControllerWatch(true);
    Vant::GetFrameworkConfigVariables().mouseHideIdleCursorLatency.Set(2.0f);

    auto first = Vant::MakeShared<TickState>(Vant::GetAllocatorCore(), &log, "first", 120.0f);
    auto second = Vant::MakeShared<TickState>(Vant::GetAllocatorCore(), &log, "second", 30.0f);
    auto onMain = MakeState(&log, "main", true);
    // The first state starts the others from its own thread.
    first->onEnter = [&] {
        first->GetMsm()->Push(second);
        first->GetMsm()->Push(onMain);
        return 0;
    };
    onMain->onUpdate = [&](float) {
        if (onMain->updates == 3)
            onMain->SetRunState(AppState::kLeaving);
    };
    framework.Init(first);

    int sequence = 0;
    ASSERT_TRUE(WaitUntil([&] {
        const Tick tick{++sequence};
        framework.GetMsm().GetEventBus().Post<Tick>({}, &tick, 1);
        framework.Update(0.001f);
        return first->ticks >= 3 && second->ticks >= 3 && onMain->leaves == 1 &&
               framework.GetMsm().GetActiveStateCount() == 2;
    }));
    EXPECT_EQ(onMain->enterThread, std::this_thread::get_id());
    EXPECT_EQ(framework.GetControllerDevice(), 2);

    log.Clear();
    framework.Shutdown();
    const Lines lines = log.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "second leave");
    EXPECT_EQ(lines[1], "first leave");
    EXPECT_TRUE(first->offThread);
    EXPECT_TRUE(second->offThread);
    EXPECT_NE(first->enterThread, second->enterThread);
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
}

TEST_F(FrameworkTest, InitGuiBuildsTheGuiSideOnTheRenderThreadAndFollowsTheInputDevice) {
    SpyFramework framework(&application, &environment, &log);
    framework.makeRenderingState = true;
    framework.Init(SharedPtr<AppState>());
    auto* rendering = static_cast<SpyRenderingState*>(framework.GetRenderingState().get());
    ASSERT_NE(rendering, nullptr);
    EXPECT_EQ(rendering->GetGuiStateHost(), nullptr);

    framework.InitGui();
    ASSERT_TRUE(WaitUntil([&] { return rendering->IsGuiInitialized(); }));
    auto& gui = static_cast<SpyGui&>(framework.GetGui());
    EXPECT_NE(rendering->GetGuiStateHost(), nullptr);
    EXPECT_NE(rendering->GetGuiSingleThreadHost(), nullptr);
    EXPECT_NE(rendering->GetPopupManager(), nullptr);
    EXPECT_EQ(gui.popupManagersMade.load(), 1);
    EXPECT_EQ(Vant::GuiManager::GetInstance().GetPopupManager(), rendering->GetPopupManager())
        << "the framework's popups are the GUI manager's";
    framework.Update(0.0f);
    ASSERT_TRUE(WaitUntil([&] { return rendering->enters == 1; })) << "the rendering state became an active state";

    // Each change reaches the pointer, the overlays' input and the popups, in order, on the render
    // thread. The pointer shows for a pad, or always in the software cursor mode.
    struct Case {
        std::uint8_t kind;
        bool softwareCursor;
        const char* pointer;
    };
    const Case cases[] = {{1, false, "S"}, {2, false, "H"}, {2, true, "S"}, {1, true, "S"}};
    Vant::ConfigVariable<bool>& softwareCursor = Vant::GetFrameworkConfigVariables().mouseCursorSoftwareMode;
    std::string pointer, kinds;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << ", software cursor " << c.softwareCursor);
        softwareCursor.Set(c.softwareCursor);
        pointer += c.pointer;
        kinds += Text(int(c.kind));
        const ControllerDeviceChangedEvent event{c.kind};
        framework.GetMsm().GetEventBus().Post<ControllerDeviceChangedEvent>({}, &event, 1);
        framework.Update(0.0f);
        ASSERT_TRUE(WaitUntil([&] { return gui.popupKinds.Get() == kinds; }));
        EXPECT_EQ(application.input.pointer.Get(), pointer);
        EXPECT_EQ(gui.overlayKinds.Get(), kinds);
        EXPECT_EQ(rendering->GetGuiScene().IsPadNavigation(), c.kind == 1) << "the scene is told first";
    }
    softwareCursor.Set(false);
    framework.Shutdown();
}

} // namespace
