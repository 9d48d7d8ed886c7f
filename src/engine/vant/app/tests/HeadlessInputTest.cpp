#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/vant/app/console/Binder.h"
#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/framework/port/ApplicationAbstractPort.h"
#include "engine/vant/app/framework/port/InputActivityListener.h"
#include "engine/vant/app/input/HeadlessInputContext.h"
#include "engine/vant/app/input/MouseCursorManager.h"
#include "engine/vant/app/tests/FrameworkTestSupport.h"
#include "vuz/vant/application/ApplicationInfo.h"
#include "vuz/vant/application/HeadlessApplication.h"

namespace HeadlessInputTest {

// One line per notification: "<kind> <device> <code or index>".
class ActivityRecorder final : public Vant::InputActivityListener {
public:
    void OnButtonPressed(std::uint8_t deviceKind, std::uint32_t code) override {
        lines.push_back("button " + std::to_string(deviceKind) + " " + std::to_string(code));
    }
    void OnStickMoved(std::uint8_t deviceKind, std::uint32_t stick, float x, float y) override {
        lines.push_back("stick " + std::to_string(deviceKind) + " " + std::to_string(stick) + " " + AppTest::Text(x) +
                        " " + AppTest::Text(y));
    }
    void OnTriggerMoved(std::uint8_t deviceKind, std::uint32_t trigger, float value) override {
        lines.push_back("trigger " + std::to_string(deviceKind) + " " + std::to_string(trigger) + " " +
                        AppTest::Text(value));
    }
    std::vector<std::string> lines;
};

// Every other callback of a listener, as text.
class MoveRecorder final : public Vant::InputListener {
public:
    void OnMouseMove(float x, float y, float dx, float dy) override {
        lines.push_back("move " + AppTest::Text(x) + " " + AppTest::Text(y) + " " + AppTest::Text(dx) + " " +
                        AppTest::Text(dy));
    }
    void OnMouseWheel(float delta) override { lines.push_back("wheel " + AppTest::Text(delta)); }
    void OnKeyDown(const Vant::ControllerId& c, Vant::KeyCode code) override {
        lines.push_back("down " + std::to_string(int(c.m_type)) + " " + std::to_string(code));
    }
    void OnKeyUp(const Vant::ControllerId& c, Vant::KeyCode code) override {
        lines.push_back("up " + std::to_string(int(c.m_type)) + " " + std::to_string(code));
    }
    std::vector<std::string> lines;
};

TEST(HeadlessInput, DeviceWatchersHearPressesSticksAndTriggersOfTheirDevice) {
    Vant::HeadlessInputContext input;
    ActivityRecorder watcher;
    input.AddListener(&watcher);
    input.AddListener(&watcher);
    EXPECT_EQ(input.GetListenerCount(), 1u) << "a watcher is added once";

    input.PressKey(65);
    input.ReleaseKey(65);
    input.GetMouse().PressButton(Vant::HeadlessMouse::kButtonLeft);
    input.GetMouse().MoveTo(0.5f, 0.5f);
    input.GetMouse().TurnWheel(1.0f);
    const Vant::ControllerId pad{Vant::ControllerType::PAD, 0};
    input.SendKeyDown(pad, 260);
    input.SendStick(pad, 1, 0.5f, -0.25f);
    input.SendTrigger(pad, 0, 0.75f);
    EXPECT_TRUE(watcher.lines.empty()) << "nothing before the owner dispatches";
    input.DispatchQueued(&watcher);
    EXPECT_EQ(watcher.lines, (std::vector<std::string>{"button 0 65", "button 2 513", "button 1 260",
                                                       "stick 1 1 0.5 -0.25", "trigger 1 0 0.75"}));

    input.RemoveListener(&watcher);
    EXPECT_EQ(input.GetListenerCount(), 0u);
    input.PressKey(66);
    input.DispatchQueued(&watcher);
    EXPECT_EQ(watcher.lines.size(), 5u) << "a removed watcher hears nothing";
}

TEST(HeadlessInput, TheMouseKeepsWhatIsAskedAndPostsScaledMovement) {
    Vant::HeadlessInputContext input;
    MoveRecorder listener;
    input.AddListener(&listener);
    Vant::HeadlessMouse& mouse = input.GetMouse();
    ASSERT_EQ(input.GetMouseDevice(), &mouse);
    EXPECT_TRUE(mouse.IsCursorVisible());
    EXPECT_EQ(mouse.GetClipMode(), Vant::MousePort::kClipFree);

    mouse.MoveTo(0.25f, 0.5f);
    mouse.MoveTo(0.25f, 0.5f); // no movement, no event
    mouse.SetSensitivity(2.0f);
    mouse.MoveTo(0.375f, 0.5f); // the cursor moved an eighth: the pointer a quarter
    mouse.PressButton(Vant::HeadlessMouse::kButtonRight);
    mouse.ReleaseButton(Vant::HeadlessMouse::kButtonRight);
    mouse.TurnWheel(-2.0f);
    listener.DispatchQueuedEvents();
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"move 0.25 0.5 0.25 0.5", "move 0.5 0.5 0.25 0", "down 2 512",
                                                        "up 2 512", "wheel -2"}));
    EXPECT_EQ(mouse.GetPosition().x, 0.5f);

    mouse.SetCursorVisible(false);
    mouse.SetClipMode(Vant::MousePort::kClipConfined);
    mouse.SetCursorFile("cursors/a.cur");
    mouse.SetCursorFile("");
    EXPECT_FALSE(mouse.IsCursorVisible());
    EXPECT_EQ(mouse.GetClipMode(), Vant::MousePort::kClipConfined);
    EXPECT_EQ(mouse.GetCursorFile(), "cursors/a.cur") << "an empty path keeps the chosen cursor";
    input.RemoveListener(&listener);
}

// The application's own input: the framework puts the console, the watcher and the gamepad pointer
// on it, and a bound key fires its command when the state that owns input processes the bindings.
TEST(HeadlessInput, BoundConsoleCommandsFireFromTheApplicationsInput) {
    AppTest::EventLog log;
    AppTest::SpyEnvironment environment(&log);
    Vant::HeadlessApplication application(Vant::ApplicationInfo("Marrowlance", "", 0), false);
    Vant::MouseCursorManager& cursors = *Vant::MouseCursorManager::GetInstance();
    int fired = 0;
    Vant::Console* console = Vant::Console::GetOrCreateInstance();
    const std::uint64_t handler = console->AddHandler(
        "headless_input_probe", [&fired](const Vant::Cmd*, const Vant::Vector<Vant::UtfString>&) { ++fired; });
    {
        Vant::ApplicationAbstractPort port(application);
        Vant::HeadlessInputContext& input = port.GetHeadlessInput();
        ASSERT_EQ(port.GetInputContext(), static_cast<Vant::InputPort*>(&input));
        ASSERT_EQ(port.GetInputListenerContext(), static_cast<Vant::InputContext*>(&input));
        {
            AppTest::SpyFramework framework(&port, &environment, &log);
            framework.SetControllerWatch(true);
            framework.Init(Vant::SharedPtr<Vant::AppState>());
            input.AddGamepadPointer(); // as a second framework start would
            framework.PostInit();
            EXPECT_EQ(input.GetListenerCount(), 3u) << "gamepad pointer, watcher and key binder, once each";
            EXPECT_TRUE(cursors.GetPointer().IsActive());

            console->Bind("f1", "headless_input_probe");
            console->Bind("ml", "headless_input_probe");
            input.PressKey(112);
            input.GetMouse().PressButton(Vant::HeadlessMouse::kButtonLeft);
            console->ProcessBindings();
            EXPECT_EQ(fired, 0) << "a binding runs on release";
            input.ReleaseKey(112);
            input.GetMouse().ReleaseButton(Vant::HeadlessMouse::kButtonLeft);
            input.ReleaseKey(113); // f2: not bound
            EXPECT_EQ(fired, 0) << "queued until the owning state processes them";
            console->ProcessBindings();
            EXPECT_EQ(fired, 2);

            // The cursor manager applies cursors to this application's mouse.
            cursors.ShowSystemCursor();
            input.GetMouse().SetCursorVisible(false);
            cursors.Update(0.0f);
            EXPECT_TRUE(input.GetMouse().IsCursorVisible());
            framework.Shutdown();
        }
        input.ReleaseKey(112);
        console->ProcessBindings();
        EXPECT_EQ(fired, 2) << "after the framework's shutdown the binder no longer listens";
    }
    EXPECT_FALSE(cursors.GetPointer().IsActive()) << "the context took the pointer back when it went";
    cursors.Update(0.0f); // no mouse left to reach
    console->Bind("f1", "");
    console->Bind("ml", "");
    console->RemoveHandler("headless_input_probe", handler);
}

} // namespace HeadlessInputTest
