#include "engine/vant/app/framework/RenderingState.h"

#include <algorithm>
#include <cfloat>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/vant/app/cmd/Cmd.h"
#include "engine/vant/app/framework/AllocatorStatsDisplay.h"
#include "engine/vant/app/framework/ControllerDeviceChangedEvent.h"
#include "engine/vant/app/framework/DisplayConfigVariables.h"
#include "engine/vant/app/framework/FrameTimeTracker.h"
#include "engine/vant/app/framework/Framework.h"
#include "engine/vant/app/framework/FrameworkConfigVariables.h"
#include "engine/vant/app/framework/FrameworkEnvironment.h"
#include "engine/vant/app/framework/FrameworkGuiScene.h"
#include "engine/vant/app/framework/PopupManager.h"
#include "engine/vant/app/framework/RenderSettings.h"
#include "engine/vant/app/framework/RenderingAccess.h"
#include "engine/vant/app/framework/RenderingStateCmd.h"
#include "engine/vant/app/framework/port/ApplicationPort.h"
#include "engine/vant/app/framework/port/CompositorGraphPort.h"
#include "engine/vant/app/framework/port/CompositorPort.h"
#include "engine/vant/app/framework/port/GraphicsScenePort.h"
#include "engine/vant/app/framework/port/GuiPort.h"
#include "engine/vant/app/framework/port/GuiRenderBuffersPort.h"
#include "engine/vant/app/framework/port/GuiScenePort.h"
#include "engine/vant/app/framework/port/InputPort.h"
#include "engine/vant/app/framework/port/RenderBackendPort.h"
#include "engine/vant/app/framework/port/RenderWindowPort.h"
#include "engine/vant/app/input/MouseCursorManager.h"
#include "engine/vant/app/msm/LockedQueue.h"
#include "engine/vant/app/msm/StateLoopClock.h"
#include "engine/vant/debug/DebugScreenText.h"
#include "engine/vant/gui/GuiInterpolator.h"
#include "engine/vant/gui/GuiManager.h"
#include "engine/vant/gui/GuiScene.h"
#include "engine/vant/gui/GuiSceneStateHost.h"
#include "engine/vant/gui/overlay/GamepadCursorGui.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/base/ProfilerThreadScope.h"
#include "vuz/vant/base/ProfilingPolymorphicAllocator.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/concurrent/ThreadHelpers.h"
#include "vuz/vant/config/ScopedConfigCallbacks.h"

namespace Vant {
namespace {

constexpr const char* kRenderingStateLocation = "engine/vant/app/framework/RenderingState";
constexpr std::uint8_t kRenderingInitialized = 1;
constexpr std::uint8_t kRenderingGuiInitialized = 2;
constexpr std::uint8_t kRenderingFocus = 4;
constexpr std::int64_t kRenderIdleSleep = 1'000'000; // 1 ms in nanoseconds
constexpr float kRenderMaxLoopLap = 0.0666f;
constexpr std::uint32_t kGuiRenderableCapacity = 65536;
constexpr std::uint32_t kGuiVertexCapacity = 136072;

// A limit not above the float epsilon means none.
float RenderRateLimit(float value) { return value > FLT_EPSILON ? value : FLT_MAX; }

} // namespace

struct RenderingState::Impl {
    StateLoopClock* clock = nullptr;
    std::thread thread;
    LockedQueue<UniquePtr<RenderingStateCmd>> commands;

    // Render thread only.
    FlatMap<std::uint32_t, SharedPtr<CompositorGraphPort>> compositors;
    SharedPtr<CompositorGraphPort> activeCompositor;
    StringHash activeCompositorName;
    SharedPtr<GraphicsScenePort> graphicsScene;
    UniquePtr<GuiRenderBuffersPort> guiRenderBuffers;
    // The scene states of both hosts come from the "gui" allocator, which goes after them.
    UniquePtr<ProfilingPolymorphicAllocator<>> guiAllocator;
    SharedPtr<GuiStateHostMultithreaded> guiStateHost;
    SharedPtr<GuiStateHostSinglethread> guiSingleThreadHost;
    UniquePtr<PopupManager> popupManager;
    // Over the render buffers and both hosts; a listener of the graphics scene drawn.
    UniquePtr<GuiInterpolator> guiInterpolator;
    UniquePtr<GamepadCursorGui> softwareCursor;
    // The state's own scene, also its base's GUI scene.
    SharedPtr<FrameworkGuiScene> guiScene;
    bool deferredResize = false;
    VideoModeRequest pendingVideoMode;
    float smoothedLoopTime = 0.0f;

    // The run-time render settings: the ray-traced switches for the life of the state, the rest
    // renewed by every initialisation that rebuilds settings.
    RenderSettings settings;
    ScopedConfigCallbacks raytracingCallbacks;
    ScopedConfigCallbacks settingsCallbacks;

    CmdHolder initCompositorCommand;
    CmdHolder guiStatsCommand;
};

RenderingState::RenderingState(Framework* framework, StateLoopClock* clock)
    : m_framework(framework), m_impl(MakeUnique<Impl>(GetAllocatorCore())), m_flags(kRenderingFocus) {
    m_impl->clock = clock ? clock : &StateLoopClock::GetSystem();
    m_impl->guiScene = MakeShared<FrameworkGuiScene>(GetAllocatorCore(), true);
    m_guiScene = m_impl->guiScene;
    const std::uint32_t capabilities = m_framework ? m_framework->GetRenderBackend().GetCapabilityFlags() : 0;
    m_impl->settings.LinkRaytracingSettings((capabilities & kRenderCapabilityRaytracing) != 0,
                                            m_impl->raytracingCallbacks);
    m_impl->thread = std::thread([this] { RenderThread(); });
    RenderingAccess::Register(this);
    Cmd::Register(
        m_impl->initCompositorCommand, "r_init_compositor",
        [this](const Cmd*, const Vector<UtfString>& tokens) { RunInitCompositorCommand(tokens); }, false);
}

RenderingState::~RenderingState() {
    // No command or setting may post to the state once it goes.
    m_impl->initCompositorCommand.Release();
    m_impl->guiStatsCommand.Release();
    m_impl->settingsCallbacks.UnregisterAll();
    m_impl->raytracingCallbacks.UnregisterAll();
    m_stopRequested.store(true);
    if (m_impl->thread.joinable()) {
        // The last reference may go on the render thread itself, from a command; it is ending.
        if (m_impl->thread.get_id() == std::this_thread::get_id())
            m_impl->thread.detach();
        else
            m_impl->thread.join();
    }
    if (m_impl->graphicsScene)
        m_impl->graphicsScene->RemoveListener(m_impl->guiInterpolator.get());
    m_impl->guiInterpolator.reset();
    m_impl->softwareCursor.reset();
    if (GuiManager::GetInstance().GetPopupManager() == m_impl->popupManager.get())
        GuiManager::GetInstance().SetPopupManager(nullptr);
    m_impl->popupManager.reset();
    m_impl->compositors.clear();
    m_impl->activeCompositor.reset();
    RenderingAccess::Unregister(this);
    m_impl->guiStateHost.reset();
    m_impl->guiSingleThreadHost.reset();
    m_impl->guiAllocator.reset();
    m_impl->deferredResize = false;
}

void RenderingState::Step(float) {}

void RenderingState::RenderThread() {
    SetThreadName("RenderingThread");
    StateLoopClock& clock = *m_impl->clock;
    std::int64_t loopLap = clock.Now();
    std::int64_t frameLap = loopLap;
    while (!m_stopRequested.load()) {
        ProfilerThreadScope frame("Rendering");
        ProfilerScope scope("RenderSystem");
        const std::int64_t iterationStart = clock.Now();
        const float lap = static_cast<float>(static_cast<double>(iterationStart - loopLap) * 1e-9);
        loopLap = iterationStart;
        m_impl->smoothedLoopTime = (m_impl->smoothedLoopTime + std::min(lap, kRenderMaxLoopLap)) * 0.5f;

        RunPendingCalls();
        ExecuteCommands();
        ApplyDeferredResize();
        if (!ShouldDraw()) {
            clock.SleepUntil(clock.Now() + kRenderIdleSleep);
            continue;
        }

        const std::int64_t now = clock.Now();
        const float dt = static_cast<float>(static_cast<double>(now - frameLap) * 1e-9);
        frameLap = now;
        FrameTimeTracker::GetInstance().ReportRenderTime(static_cast<std::uint64_t>(static_cast<double>(dt) * 1e6));

        std::unique_lock<std::mutex> frameLock;
        const bool taken = m_impl->graphicsScene->TakeFrame(
            static_cast<std::int64_t>(static_cast<double>(m_impl->smoothedLoopTime) * 1e6), frameLock);
        // A frame taken while rendering is off is dropped, so the scene keeps moving.
        if (taken && !GetFrameworkConfigVariables().disableRendering.Get()) {
            // Cursor requests of the state threads are carried out here, once a drawn frame.
            MouseCursorManager::GetInstance()->Update(dt);
            if (m_impl->softwareCursor)
                m_impl->softwareCursor->Update(dt);
            {
                ProfilerScope compositorScope("CompositorUpdate");
                UpdateCompositor(dt);
            }
            LimitFrameRate(iterationStart);
        }
        // Held through drawing and the limit sleep.
        if (frameLock.owns_lock())
            frameLock.unlock();
    }
    if (m_impl->guiRenderBuffers)
        m_impl->guiRenderBuffers->LogUsage();
    m_loopEnded.store(true);
}

void RenderingState::ExecuteCommands() {
    UniquePtr<RenderingStateCmd> command;
    while (m_impl->commands.TryPop(command)) {
        // A faulty command must not take the render thread, and the process, with it.
        try {
            command->Execute();
        } catch (const std::exception& error) {
            Log((UtfString("[ERROR] render command failed: ") + error.what()).c_str(), kRenderingStateLocation);
        }
        command.reset();
    }
}

void RenderingState::ApplyDeferredResize() {
    if (!m_impl->deferredResize)
        return;
    RenderWindowPort* window = GetWindow();
    if (!window || !window->CanDraw())
        return;
    const VideoModeRequest& mode = m_impl->pendingVideoMode;
    // Nothing to change; left pending, it would take the size of every later mode request.
    if (mode.width == window->GetWidth() && mode.height == window->GetHeight() &&
        mode.fullScreen == window->IsFullScreen() && mode.borderless == window->IsBorderless()) {
        m_impl->deferredResize = false;
        return;
    }
    const StringHash active = m_impl->activeCompositorName;
    const bool hadCompositor = static_cast<bool>(m_impl->activeCompositor);
    m_impl->compositors.clear();
    m_impl->activeCompositor.reset();
    window->SetMode(mode.width, mode.height, mode.fullScreen, mode.borderless);
    // Before any compositor there is no graph to rebuild for the new size.
    if (hadCompositor)
        InitRenderingState(active, m_impl->graphicsScene, true, false);
    m_impl->deferredResize = false;
}

bool RenderingState::ShouldDraw() const {
    const std::uint8_t flags = m_flags.load();
    return (flags & kRenderingInitialized) && (flags & kRenderingGuiInitialized) && !m_suspended.load() &&
           RenderingAccess::GetOwner() && m_impl->graphicsScene && m_impl->graphicsScene->HasFrame();
}

void RenderingState::LimitFrameRate(std::int64_t iterationStart) {
    StateLoopClock& clock = *m_impl->clock;
    const std::int64_t work = (clock.Now() - iterationStart) / 1000;
    const FrameworkConfigVariables& variables = GetFrameworkConfigVariables();
    float limit = RenderRateLimit(variables.maxFps.Get());
    if (!HasFocus())
        limit = std::min(limit, RenderRateLimit(variables.maxBackgroundFps.Get()));
    if (!(limit > FLT_EPSILON && limit < FLT_MAX))
        return;
    ProfilerScope scope("LimitSleep");
    // Whole milliseconds: 60 frames a second is a 16 ms period.
    const std::int64_t period = static_cast<std::int64_t>(1000.0f / limit) * 1000;
    if (work < period) {
        // The thread library's sleep rounds the rest up to whole milliseconds.
        const std::int64_t rest = (period - work + 999) / 1000 * 1'000'000;
        clock.SleepUntil(clock.Now() + rest);
    }
}

void RenderingState::PostCommand(UniquePtr<RenderingStateCmd> command) {
    if (command)
        m_impl->commands.Push(std::move(command));
}

void RenderingState::PostInitRenderingState(UtfStringView compositorName, SharedPtr<GraphicsScenePort> scene,
                                            bool reset) {
    PostCommand(MakeUnique<InitRenderingStateCmd>(GetAllocatorCore(), this, compositorName, std::move(scene), reset));
}

void RenderingState::PostWindowMode(std::int32_t mode, std::uint32_t width, std::uint32_t height) {
    PostCommand(
        MakeUnique<RenderingStateGenericCmd>(GetAllocatorCore(), this, [mode, width, height](RenderingState& state) {
            state.ApplyWindowModeCommand(mode, width, height);
        }));
}

void RenderingState::PostResize(std::uint32_t width, std::uint32_t height) {
    PostCommand(MakeUnique<RenderingStateGenericCmd>(
        GetAllocatorCore(), this, [width, height](RenderingState& state) { state.ApplyResizeCommand(width, height); }));
}

void RenderingState::ApplyWindowModeCommand(std::int32_t mode, std::uint32_t width, std::uint32_t height) {
    const bool pending = m_impl->deferredResize;
    if (pending) {
        width = m_impl->pendingVideoMode.width;
        height = m_impl->pendingVideoMode.height;
    }
    Log(UtfString::Format("executing RenderingStateGenericCmd fullScreen/brls=%d", static_cast<int>(mode)).c_str(),
        kRenderingStateLocation);
    Log(UtfString::Format("executing RenderingStateGenericCmd size=%ux%u%s", static_cast<unsigned>(width),
                          static_cast<unsigned>(height), pending ? " (m_deferredResize)" : "")
            .c_str(),
        kRenderingStateLocation);
    m_impl->pendingVideoMode = {width, height, mode == kFullScreen || mode == kBorderlessFullScreen,
                                mode == kBorderlessFullScreen};
    m_impl->deferredResize = true;
}

void RenderingState::ApplyResizeCommand(std::uint32_t width, std::uint32_t height) {
    bool fullScreen = false;
    bool borderless = false;
    if (m_impl->deferredResize) {
        fullScreen = m_impl->pendingVideoMode.fullScreen;
        borderless = m_impl->pendingVideoMode.borderless;
    } else if (RenderWindowPort* window = GetWindow()) {
        fullScreen = window->IsFullScreen();
        borderless = window->IsBorderless();
    }
    m_impl->pendingVideoMode = {width, height, fullScreen, borderless};
    m_impl->deferredResize = true;
}

void RenderingState::PostWindowHook(void (RenderWindowPort::*hook)()) {
    PostCommand(MakeUnique<RenderingStateGenericCmd>(GetAllocatorCore(), this, [hook](RenderingState& state) {
        if (RenderWindowPort* window = state.GetWindow())
            (window->*hook)();
    }));
}

void RenderingState::OnFocusGain() {
    Log("OnFocusGain", kRenderingStateLocation);
    m_flags.fetch_or(kRenderingFocus);
    PostWindowHook(&RenderWindowPort::OnFocusGained);
}

void RenderingState::OnFocusLost() {
    Log("OnFocusLost", kRenderingStateLocation);
    m_flags.fetch_and(static_cast<std::uint8_t>(~kRenderingFocus));
    PostWindowHook(&RenderWindowPort::OnFocusLost);
}

void RenderingState::OnSuspendEvent() {
    Log("OnSuspendEvent", kRenderingStateLocation);
    m_suspended.exchange(true);
    PostWindowHook(&RenderWindowPort::OnSuspend);
}

void RenderingState::OnResumeEvent() {
    Log("OnResumeEvent", kRenderingStateLocation);
    m_suspended.exchange(false);
    PostWindowHook(&RenderWindowPort::OnResume);
}

void RenderingState::RunInitCompositorCommand(const Vector<UtfString>&) {
    // The graph and the scene are the render thread's: they are read there.
    PostCommand(MakeUnique<RenderingStateGenericCmd>(GetAllocatorCore(), this, [](RenderingState& state) {
        if (!state.m_impl->activeCompositor)
            return;
        const char* name = state.m_impl->activeCompositorName.GetString();
        state.PostInitRenderingState(name ? name : "", state.m_impl->graphicsScene, true);
    }));
}

void RenderingState::RunGuiStatsCommand(const Vector<UtfString>&) {
    PostCommand(MakeUnique<RenderingStateGenericCmd>(GetAllocatorCore(), this, [](RenderingState& state) {
        if (state.m_impl->guiRenderBuffers)
            state.m_impl->guiRenderBuffers->LogUsage();
    }));
}

bool RenderingState::IsInitialized() const { return (m_flags.load() & kRenderingInitialized) != 0; }

bool RenderingState::IsGuiInitialized() const { return (m_flags.load() & kRenderingGuiInitialized) != 0; }

bool RenderingState::HasFocus() const { return (m_flags.load() & kRenderingFocus) != 0; }

void RenderingState::InitRenderingState(StringHash nameHash, SharedPtr<GraphicsScenePort> scene, bool reset,
                                        bool rebuildSettings) {
    if (rebuildSettings)
        RegisterSettingsCallbacks(nameHash, scene);
    if (reset || scene != m_impl->graphicsScene) {
        if (scene != m_impl->graphicsScene) {
            if (m_impl->graphicsScene) {
                m_impl->graphicsScene->Stop();
                m_impl->graphicsScene->RemoveListener(m_impl->guiInterpolator.get());
            }
            m_impl->graphicsScene = std::move(scene);
            if (m_impl->graphicsScene) {
                m_impl->graphicsScene->SetInterpolationDelay(
                    GetFrameworkConfigVariables().renderingInterpolationDelay.Get() * 0.001f);
                m_impl->graphicsScene->AddListener(m_impl->guiInterpolator.get());
            }
        }
        if (reset) {
            m_impl->compositors.clear();
            m_impl->activeCompositor.reset();
        }
    }
    m_flags.fetch_or(kRenderingInitialized);
    ChangeCompositor(nameHash, reset);
}

void RenderingState::RegisterSettingsCallbacks(StringHash nameHash, const SharedPtr<GraphicsScenePort>& scene) {
    ScopedConfigCallbacks& callbacks = m_impl->settingsCallbacks;
    callbacks.UnregisterAll();
    RenderSettingsConfigVariables& v = GetRenderSettingsConfigVariables();
    const char* known = nameHash.GetString();
    const UtfString name(known ? known : "");
    auto reinit = [this, name, scene](const UtfString&) { PostInitRenderingState(name, scene, true); };
    for (ConfigVariable<UtfString>* variable :
         {&v.antiAliasing, &v.cas, &v.fsr, &v.vrs, &v.upscale, &v.softShadows, &v.shadowQualityRay, &v.ambientOcclusion,
          &v.ambientOcclusionQualityRay, &v.debugRendering})
        callbacks.Add(variable, variable->RegisterCallback(reinit));
    callbacks.Add(&v.shadowQuality, v.shadowQuality.RegisterCallback([this, name, scene](const UtfString& value) {
        ShadowQualitySettings shadow{};
        if (m_impl->settings.ResolveShadowQuality(value, shadow) && IsInitialized())
            PostInitRenderingState(name, scene, true);
    }));
    DisplayConfigVariables& display = GetDisplayConfigVariables();
    callbacks.Add(&display.videoMode, display.videoMode.RegisterCallback([this](const UtfString& value) {
        RenderSize size{};
        if (ParseRenderVideoMode(value, size))
            PostResize(size.width, size.height);
    }));
    callbacks.Add(&display.fullScreen, display.fullScreen.RegisterCallback([this, &display](const std::int32_t& mode) {
        RenderSize size{};
        if (ParseRenderVideoMode(display.videoMode.Get(), size))
            PostWindowMode(mode, size.width, size.height);
    }));
}

void RenderingState::ChangeCompositor(StringHash nameHash, bool forceRecreate) {
    if (!IsInitialized())
        Abort("m_isInitialized", kRenderingStateLocation);
    const char* name = nameHash.GetString();
    if (!name)
        name = "";
    const auto found = m_impl->compositors.find(nameHash.GetHash());
    if (found != m_impl->compositors.end() && !forceRecreate) {
        m_impl->activeCompositor = found->second;
    } else {
        RenderWindowPort* window = GetWindow();
        RenderSize size{window ? window->GetWidth() : 0, window ? window->GetHeight() : 0};
        if (m_framework) {
            const RenderBackendPort& backend = m_framework->GetRenderBackend();
            const std::uint32_t capabilities = backend.GetCapabilityFlags();
            size = m_impl->settings.ComputeRenderSize(capabilities,
                                                      {size.width, size.height, window && window->IsBorderless()});
            m_impl->settings.ApplyVariableRateShading(backend.GetShadingRateTileSize(), size);
            m_impl->settings.UpdateRaytracingMode((capabilities & kRenderCapabilityRaytracing) != 0);
        }
        m_impl->activeCompositor.reset();
        if (m_framework)
            m_impl->activeCompositor = m_framework->GetCompositor().CreateGraph(name, size.width, size.height);
        if (!m_impl->activeCompositor)
            Abort("!m_activeCompositor.IsNull()", kRenderingStateLocation);
        m_impl->compositors.insert_or_assign(nameHash.GetHash(), m_impl->activeCompositor);
    }
    m_impl->activeCompositorName = nameHash;
    Log((UtfString("Change compositor: `") + name + "`").c_str(), kRenderingStateLocation);
}

void RenderingState::UpdateCompositor(float dt) {
    if (m_impl->activeCompositor)
        m_impl->activeCompositor->Update(dt);
    if (m_framework)
        AllocatorStatsDisplay::GetProcess().Show(DebugScreenText::GetInstance(), m_impl->clock->Now());
}

void RenderingState::InitGui() {
    if (IsGuiInitialized())
        Abort("m_isGuiInitialized == 0", kRenderingStateLocation);
    m_impl->guiAllocator = MakeUnique<ProfilingPolymorphicAllocator<>>(GetAllocatorCore(), "gui");
    m_impl->guiStateHost = MakeShared<GuiStateHostMultithreaded>(GetAllocatorCore(), m_impl->guiAllocator.get());
    m_impl->guiSingleThreadHost = MakeShared<GuiStateHostSinglethread>(GetAllocatorCore(), m_impl->guiAllocator.get());
    GuiScene& scene = GetGuiScene();
    if (RenderWindowPort* window = GetWindow())
        scene.SetScreenSize(
            Math::Vector2(static_cast<float>(window->GetWidth()), static_cast<float>(window->GetHeight())));
    m_impl->softwareCursor = MakeUnique<GamepadCursorGui>(GetAllocatorCore(), scene);
    if (m_framework) {
        if (m_impl->guiSingleThreadHost)
            m_impl->popupManager = m_framework->GetGui().CreatePopupManager(*this, *m_impl->guiSingleThreadHost);
        GuiManager::GetInstance().SetPopupManager(m_impl->popupManager.get());
        m_impl->guiRenderBuffers =
            m_framework->GetGui().CreateRenderBuffers(kGuiRenderableCapacity, kGuiVertexCapacity);
    }
    if (m_impl->guiRenderBuffers) {
        // Without the framework's task scheduler, the GUI is prepared on the render thread.
        boost::executors::generic_executor_ref* executor =
            m_framework ? m_framework->GetEnvironment().GetDefaultExecutor() : nullptr;
        m_impl->guiInterpolator =
            MakeUnique<GuiInterpolator>(GetAllocatorCore(), *m_impl->guiRenderBuffers, *m_impl->guiStateHost,
                                        *m_impl->guiSingleThreadHost, executor);
        if (m_impl->graphicsScene)
            m_impl->graphicsScene->AddListener(m_impl->guiInterpolator.get());
    }
    DebugScreenText::GetInstance().Init();
    Cmd::Register(
        m_impl->guiStatsCommand, "r_show_gui_stats",
        [this](const Cmd*, const Vector<UtfString>& tokens) { RunGuiStatsCommand(tokens); }, false);
    m_flags.fetch_or(kRenderingGuiInitialized);
}

GuiScene& RenderingState::GetGuiScene() const { return m_impl->guiScene->GetScene(); }

GamepadCursorGui* RenderingState::GetSoftwareCursor() const { return m_impl->softwareCursor.get(); }

GuiInterpolator* RenderingState::GetGuiInterpolator() const { return m_impl->guiInterpolator.get(); }

GuiStateHostMultithreaded* RenderingState::GetGuiStateHost() const { return m_impl->guiStateHost.get(); }

GuiStateHostSinglethread* RenderingState::GetGuiSingleThreadHost() const { return m_impl->guiSingleThreadHost.get(); }

PopupManager* RenderingState::GetPopupManager() const { return m_impl->popupManager.get(); }

void RenderingState::OnControllerDeviceChangedEvent(ControllerDeviceChangedEvent& event) {
    const std::uint8_t kind = event.m_deviceKind;
    if (m_guiScene)
        m_guiScene->OnControllerDeviceChanged(kind);
    if (!m_framework)
        return;
    ApplicationPort* application = m_framework->GetApplication();
    if (InputPort* input = application ? application->GetInputContext() : nullptr)
        input->SetGamepadPointerVisible(GetFrameworkConfigVariables().mouseCursorSoftwareMode.Get() || kind == 1);
    m_framework->GetGui().SetOverlayInputDevice(kind);
    if (m_impl->popupManager)
        m_impl->popupManager->OnControllerDeviceChanged(kind);
}

void RenderingState::ReleaseRenderingAccess(std::atomic<bool>* done, BaseFrameworkState* state) {
    Log("ReleaseRenderingAccess", kRenderingStateLocation);
    RenderingAccess::Release(state);
    if (m_impl->activeCompositor) {
        if (RenderWindowPort* window = GetWindow())
            window->Present();
    }
    if (done)
        done->store(true);
}

bool RenderingState::HasDeferredResize() const { return m_impl->deferredResize; }

const RenderingState::VideoModeRequest& RenderingState::GetPendingVideoMode() const { return m_impl->pendingVideoMode; }

StringHash RenderingState::GetActiveCompositorName() const {
    return m_impl->activeCompositor ? m_impl->activeCompositorName : StringHash();
}

float RenderingState::GetSmoothedLoopTime() const { return m_impl->smoothedLoopTime; }

RenderWindowPort* RenderingState::GetWindow() const { return m_framework ? &m_framework->GetRenderWindow() : nullptr; }

} // namespace Vant
