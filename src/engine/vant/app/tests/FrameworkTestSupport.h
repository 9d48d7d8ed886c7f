#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/vant/app/framework/Framework.h"
#include "engine/vant/app/framework/FrameworkEnvironment.h"
#include "engine/vant/app/framework/PopupManager.h"
#include "engine/vant/app/framework/RenderingState.h"
#include "engine/vant/app/framework/port/ApplicationPort.h"
#include "engine/vant/app/framework/port/AudioPort.h"
#include "engine/vant/app/framework/port/CompositorPort.h"
#include "engine/vant/app/framework/port/GuiPort.h"
#include "engine/vant/app/framework/port/InputActivityListener.h"
#include "engine/vant/app/framework/port/InputPort.h"
#include "engine/vant/app/framework/port/MousePort.h"
#include "engine/vant/app/framework/port/OverlayPort.h"
#include "engine/vant/app/input/InputListener.h"
#include "engine/vant/app/tests/AppTestSupport.h"
#include "vuz/vant/application/VideoMode.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace AppTest {

template <class T> std::string Text(const T& value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Text appended on one thread (the render thread) and read on another.
class SharedRecord {
public:
    void Append(const std::string& text) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_text += text;
    }
    std::string Get() const {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_text;
    }

private:
    mutable std::mutex m_lock;
    std::string m_text;
};

// Records what the framework starts and stops; executors report closed after `notClosedAnswers`
// refusals, and the waits sleep on a fake clock.
class SpyEnvironment : public Vant::FrameworkEnvironment {
public:
    explicit SpyEnvironment(EventLog* log) : m_log(log) {}

    void RunQueuedTypeRegistrations() override { m_log->Add("type registrations"); }
    void CreateTaskScheduler(std::uint32_t threadCount) override { m_log->Add("task scheduler " + Text(threadCount)); }
    void CloseExecutor(int priority) override {
        m_log->Add("close executor " + Text(priority));
        m_closed = true;
    }
    bool IsExecutorClosed(int priority) override {
        m_log->Add("executor closed? " + Text(priority));
        if (notClosedAnswers > 0) {
            --notClosedAnswers;
            return false;
        }
        return m_closed;
    }
    void InitResourceManager(Vant::Vfs*, std::uint32_t threadCount, std::uint32_t workerBufferCount) override {
        m_log->Add("resource manager " + Text(threadCount) + " " + Text(workerBufferCount));
    }
    void ShutdownResourceManager() override { m_log->Add("resource manager shutdown"); }
    Vant::StateLoopClock& GetClock() override { return clock; }

    FakeClock clock;
    int notClosedAnswers = 0;

private:
    EventLog* m_log;
    bool m_closed = false;
};

class FakeMouse final : public Vant::MousePort {
public:
    explicit FakeMouse(EventLog* log) : m_log(log) {}
    void SetSensitivity(float sensitivity) override { m_log->Add("mouse sensitivity " + Text(sensitivity)); }
    void SetCursorVisible(bool visible) override { cursor.push_back(visible ? 'S' : 'H'); }
    void SetClipMode(std::int32_t mode) override { clip += "mode " + Text(mode) + ";"; }
    void SetClipRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override {
        clip += "rect " + Text(left) + "," + Text(top) + "," + Text(right) + "," + Text(bottom) + ";";
    }
    Vant::Math::Vector2 GetPosition() const override { return Vant::Math::Vector2(0.0f, 0.0f); }
    void SetCursorFile(Vant::UtfStringView path) override { cursorFiles.emplace_back(path.data(), path.size()); }

    std::string cursor; // one letter per call: S shown, H hidden
    std::string clip;   // the clip calls in order
    std::vector<std::string> cursorFiles;

private:
    EventLog* m_log;
};

// An input context whose queued events the test writes; one listener at a time.
class FakeInput final : public Vant::InputPort {
public:
    using Event = std::function<void(Vant::InputActivityListener&)>;

    explicit FakeInput(EventLog* log) : mouse(log), m_log(log) {}

    void AddGamepadPointer() override { m_log->Add("gamepad pointer"); }
    void SetGamepadPointerVisible(bool visible) override { pointer.Append(visible ? "S" : "H"); }
    void AddListener(Vant::InputActivityListener* listener) override {
        m_log->Add("listener added");
        m_listener = listener;
    }
    void RemoveListener(Vant::InputActivityListener* listener) override {
        m_log->Add("listener removed");
        if (m_listener == listener)
            m_listener = nullptr;
    }
    void DispatchQueued(Vant::InputActivityListener* listener) override {
        if (listener != m_listener)
            return;
        std::vector<Event> events;
        events.swap(m_queued);
        for (Event& event : events)
            event(*listener);
    }
    Vant::MousePort* GetMouseDevice() override { return hasMouse ? &mouse : nullptr; }

    void Queue(Event event) { m_queued.push_back(std::move(event)); }

    FakeMouse mouse;
    bool hasMouse = true;
    SharedRecord pointer; // one letter per visibility call: S shown, H hidden

private:
    EventLog* m_log;
    Vant::InputActivityListener* m_listener = nullptr;
    std::vector<Event> m_queued;
};

class SpyApplication final : public Vant::ApplicationPort {
public:
    explicit SpyApplication(EventLog* log) : input(log), m_log(log) {}
    void SetPlatformUpdatedByStates(bool value) override { m_log->Add("platform updated by states " + Text(value)); }
    void InitPlatformRuntime() override { m_log->Add("platform runtime"); }
    Vant::InputPort* GetInputContext() override { return hasInput ? &input : nullptr; }
    Vant::InputContext* GetInputListenerContext() override { return hasInput ? &listeners : nullptr; }
    Vant::UtfString GetBaseFolder() override { return Vant::UtfString(baseFolder.c_str()); }
    const Vant::Vector<Vant::UtfString>& GetArguments() override { return arguments; }
    void CreateRenderSystem(Vant::UtfStringView renderSystem, Vant::UtfStringView adapterName,
                            std::int32_t adapterIndex) override {
        m_log->Add("render system [" + std::string(renderSystem.data(), renderSystem.size()) + "] [" +
                   std::string(adapterName.data(), adapterName.size()) + "] " + Text(adapterIndex));
    }
    void CreateRenderWindow(const Vant::VideoMode& mode, Vant::UtfStringView displayName) override {
        m_log->Add("window " + Text(mode.width) + "x" + Text(mode.height) + " full " + Text(int(mode.fullScreen)) +
                   " borderless " + Text(int(mode.borderless)) + " on [" +
                   std::string(displayName.data(), displayName.size()) + "]");
    }

    FakeInput input;
    Vant::InputContext listeners;
    bool hasInput = true;
    std::string baseFolder;
    Vant::Vector<Vant::UtfString> arguments;

private:
    EventLog* m_log;
};

class FakeOverlay final : public Vant::OverlayPort {};

// Records the device kinds it is told, as digits.
class SpyPopupManager final : public Vant::PopupManager {
public:
    explicit SpyPopupManager(SharedRecord* kinds) : m_kinds(kinds) {}
    Vant::PopupRequest CreatePopup(Vant::UtfStringView, Vant::UtfStringView, bool) override {
        return Vant::PopupRequest();
    }
    void ClosePopup(std::int32_t) override {}
    void OnControllerDeviceChanged(std::uint8_t kind) override { m_kinds->Append(Text(int(kind))); }

private:
    SharedRecord* m_kinds;
};

class SpyGui final : public Vant::GuiPort {
public:
    explicit SpyGui(EventLog* log) : m_log(log) {}
    Vant::UniquePtr<Vant::OverlayPort> CreateOverlay(const char* name) override {
        m_log->Add(std::string("overlay ") + name);
        return Vant::MakeUnique<FakeOverlay>(Vant::GetAllocatorCore());
    }
    void ReleaseDebugScreenText() override { m_log->Add("release debug screen text"); }
    void ClearCachedItems() override { m_log->Add("clear gui items"); }
    void RemoveLanguageCallback() override { m_log->Add("remove language callback"); }
    Vant::UniquePtr<Vant::PopupManager> CreatePopupManager(Vant::RenderingState&, Vant::GuiSceneStateHost&) override {
        ++popupManagersMade;
        return Vant::MakeUnique<SpyPopupManager>(Vant::GetAllocatorCore(), &popupKinds);
    }
    void SetOverlayInputDevice(std::uint8_t kind) override { overlayKinds.Append(Text(int(kind))); }

    std::atomic<int> popupManagersMade{0};
    SharedRecord popupKinds;
    SharedRecord overlayKinds;

private:
    EventLog* m_log;
};

class SpyCompositor final : public Vant::CompositorPort {
public:
    explicit SpyCompositor(EventLog* log) : m_log(log) {}
    void DeleteDescriptionDatabase() override { m_log->Add("delete compositor descriptions"); }

private:
    EventLog* m_log;
};

class SpyAudio final : public Vant::AudioPort {
public:
    explicit SpyAudio(EventLog* log) : m_log(log) {}
    void StopSoundLibrary() override { m_log->Add("stop sound library"); }

private:
    EventLog* m_log;
};

class SpyRenderingState : public Vant::RenderingState {
public:
    SpyRenderingState(Vant::Framework* framework, EventLog* log) : RenderingState(framework), m_log(log) {}
    std::int32_t OnEnter() override {
        ++enters;
        return 0;
    }
    std::int32_t OnLeave() override {
        m_log->Add("rendering leave");
        return 0;
    }

    std::atomic<int> enters{0};

private:
    EventLog* m_log;
};

// Records the steps of Init that are its own virtual operations; makes a rendering state when told.
class SpyFramework : public Vant::Framework {
public:
    SpyFramework(Vant::ApplicationPort* application, Vant::FrameworkEnvironment* environment, EventLog* log)
        : Framework(nullptr, application, Vant::SharedPtr<Vant::AppState>(), environment), m_log(log) {
        Vant::FrameworkPorts ports;
        ports.gui = Vant::MakeUnique<SpyGui>(Vant::GetAllocatorCore(), log);
        ports.compositor = Vant::MakeUnique<SpyCompositor>(Vant::GetAllocatorCore(), log);
        ports.audio = Vant::MakeUnique<SpyAudio>(Vant::GetAllocatorCore(), log);
        SetPorts(std::move(ports));
    }

    void InitAudioSettings() override { m_log->Add("InitAudioSettings"); }
    void LoadConfig() override { m_log->Add("LoadConfig"); }
    void SelectRenderSystem() override { m_log->Add("SelectRenderSystem"); }
    void CreateRenderWindow() override { m_log->Add("CreateRenderWindow"); }
    void InitLampSettings() override { m_log->Add("InitLampSettings"); }
    Vant::SharedPtr<Vant::RenderingState> CreateRenderingState() override {
        m_log->Add("CreateRenderingState");
        if (!makeRenderingState)
            return Vant::SharedPtr<Vant::RenderingState>();
        return Vant::MakeShared<SpyRenderingState>(Vant::GetAllocatorCore(), this, m_log);
    }

    bool makeRenderingState = false;

private:
    EventLog* m_log;
};

} // namespace AppTest
