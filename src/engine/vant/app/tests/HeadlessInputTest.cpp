#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/vant/app/console/Binder.h"
#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/console/TextInputOwnership.h"
#include "engine/vant/app/framework/port/ApplicationAbstractPort.h"
#include "engine/vant/app/framework/port/InputActivityListener.h"
#include "engine/vant/app/input/HeadlessInputContext.h"
#include "engine/vant/app/input/MouseCursorManager.h"
#include "engine/vant/app/tests/FrameworkTestSupport.h"
#include "vuz/vant/application/ApplicationInfo.h"
#include "vuz/vant/application/HeadlessApplication.h"
#include "vuz/vant/config/ConfigVarRegistry.h"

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

// A key bound on a console that listens to the headless input fires its command when the state that
// owns input processes the bindings.
TEST(HeadlessInput, BoundConsoleCommandsFireFromItsKeysAndMouseButtons) {
    Vant::HeadlessInputContext input;
    Vant::ConfigVarRegistry registry;
    Vant::TextInputOwnership ownership;
    Vant::Console console(&registry, &ownership);
    console.Init(&input);
    std::vector<std::string> fired;
    console.AddHandler("headless_probe", [&fired](const Vant::Cmd*, const Vant::Vector<Vant::UtfString>& tokens) {
        fired.push_back(tokens.size() > 1 ? tokens[1].c_str() : "");
    });
    console.Bind("f1", "headless_probe key");
    console.Bind("ml", "headless_probe button");

    input.PressKey(112);
    input.GetMouse().PressButton(Vant::HeadlessMouse::kButtonLeft);
    console.ProcessBindings();
    EXPECT_TRUE(fired.empty()) << "a binding runs on release";
    input.GetMouse().ReleaseButton(Vant::HeadlessMouse::kButtonLeft);
    input.ReleaseKey(113); // f2: not bound
    input.ReleaseKey(112);
    EXPECT_TRUE(fired.empty()) << "queued until the owning state processes them";
    console.ProcessBindings();
    EXPECT_EQ(fired, (std::vector<std::string>{"button", "key"}));
    console.ReleaseInput(&input);
}

// The application's own input: the framework puts the process console's binder, the device watcher
// and the gamepad pointer on it, and takes them off again.
TEST(HeadlessInput, TheFrameworkListensToTheApplicationsInputFromStartToShutdown) {
    AppTest::EventLog log;
    AppTest::SpyEnvironment environment(&log);
    Vant::HeadlessApplication application(Vant::ApplicationInfo("Marrowlance", "", 0), false);
    Vant::MouseCursorManager& cursors = *Vant::MouseCursorManager::GetInstance();
    Vant::Binder& binder = Vant::Console::GetOrCreateInstance()->GetBinder();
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

            input.ReleaseKey(124);
            EXPECT_EQ(binder.GetQueuedCount(), 1u) << "the process console's binder hears the release";
            binder.DispatchQueuedEvents();

            // The cursor manager applies cursors to this application's mouse.
            cursors.ShowSystemCursor();
            input.GetMouse().SetCursorVisible(false);
            cursors.Update(0.0f);
            EXPECT_TRUE(input.GetMouse().IsCursorVisible());
            framework.Shutdown();
        }
        EXPECT_EQ(input.GetListenerCount(), 1u) << "only the gamepad pointer is left";
        input.ReleaseKey(124);
        EXPECT_EQ(binder.GetQueuedCount(), 0u);
    }
    EXPECT_FALSE(cursors.GetPointer().IsActive()) << "the context took the pointer back when it went";
    cursors.Update(0.0f); // no mouse left to reach
}

} // namespace HeadlessInputTest
