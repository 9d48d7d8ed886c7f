#include "engine/vant/app/framework/Framework.h"

#include <utility>

#include "engine/vant/app/framework/ControllerActivityWatcher.h"
#include "engine/vant/app/framework/FrameworkConfigVariables.h"
#include "engine/vant/app/framework/FrameworkEnvironment.h"
#include "engine/vant/app/framework/RenderingState.h"
#include "engine/vant/app/framework/port/ApplicationPort.h"
#include "engine/vant/app/framework/port/AudioPort.h"
#include "engine/vant/app/framework/port/CompositorPort.h"
#include "engine/vant/app/framework/port/GuiPort.h"
#include "engine/vant/app/framework/port/InputPort.h"
#include "engine/vant/app/framework/port/MousePort.h"
#include "engine/vant/app/framework/port/OverlayPort.h"
#include "engine/vant/app/framework/port/RenderBackendPort.h"
#include "engine/vant/app/framework/port/RenderWindowPort.h"
#include "engine/vant/app/msm/AppState.h"
#include "engine/vant/app/msm/StateLoopClock.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/config/Config.h"
#include "vuz/vant/config/CoreConfigVariables.h"
#include "vuz/vant/config/ScopedConfigCallbacks.h"
#include "vuz/vant/event/EventBus.h"

namespace Vant {
namespace {

constexpr const char* kOverlayNames[] = {"console", "sound_gui", "voice_gui", "profiler", "time_tracker"};
constexpr int kExecutorCount = 4;
constexpr std::int64_t kExecutorPollPeriod = 100'000'000; // 100 ms

} // namespace

struct Framework::Overlays {
    // In key order, the order the states' GUI updates them.
    FlatMap<StringHash, UniquePtr<OverlayPort>> map;
};

Framework::Framework(Vfs* vfs, ApplicationPort* application, SharedPtr<AppState> initialState,
                     FrameworkEnvironment* environment)
    : m_environment(environment ? environment : &FrameworkEnvironment::GetProcess()),
      m_ports(FrameworkPorts::MakeNull()), m_initialState(std::move(initialState)), m_vfs(vfs),
      m_application(application), m_configCallbacks(MakeUnique<ScopedConfigCallbacks>(GetAllocatorCore())),
      m_initialConfig(MakeUnique<Config>(GetAllocatorCore())) {
    // The framework's settings exist before the configuration is read into them.
    GetFrameworkConfigVariables();
    m_environment->RunQueuedTypeRegistrations();
    m_overlays = MakeUnique<Overlays>(GetAllocatorCore());
    if (m_application)
        m_application->SetPlatformUpdatedByStates(true);
    m_watcher = MakeUnique<ControllerActivityWatcher>(GetAllocatorCore(), this);
    SetBus(&m_msm.GetEventBus());
}

Framework::~Framework() {
    // Off the bus first: the machine that owns it goes before this node's base.
    UnsubscribeAll();
    if (m_watcher->IsRegistered()) {
        if (InputPort* input = m_application ? m_application->GetInputContext() : nullptr)
            input->RemoveListener(m_watcher.get());
        m_watcher->SetRegistered(false);
    }
    m_initialConfig.reset();
    m_renderingState.reset();
    m_configCallbacks.reset(); // unregisters every callback
    m_watcher.reset();
    m_overlays.reset();
}

void Framework::OnFocusChanged(bool gained) {
    if (!m_renderingState)
        return;
    if (gained)
        m_renderingState->OnFocusGain();
    else
        m_renderingState->OnFocusLost();
}

void Framework::OnSuspend() {
    if (m_renderingState)
        m_renderingState->OnSuspendEvent();
}

void Framework::OnResume() {
    if (m_renderingState)
        m_renderingState->OnResumeEvent();
}

void Framework::InitAudioSettings() {}

void Framework::LoadConfig() {}

void Framework::SelectRenderSystem() {}

void Framework::CreateRenderWindow() {}

void Framework::InitLampSettings() {}

SharedPtr<RenderingState> Framework::CreateRenderingState() { return SharedPtr<RenderingState>(); }

void Framework::SetControllerWatch(bool enabled) { m_watcher->SetEnabled(enabled); }

void Framework::Init(SharedPtr<AppState> firstState) {
    ProfilerScope scope("Framework_Init");
    if (firstState)
        m_initialState = std::move(firstState);

    LoadConfig();
    m_environment->CreateTaskScheduler(GetTaskSchedulerThreadCount());
    if (m_application)
        m_application->InitPlatformRuntime();
    SelectRenderSystem();
    CreateRenderWindow();
    InitAudioSettings();
    InitLampSettings();
    m_renderingState = CreateRenderingState();
    CreateOverlays();

    const FrameworkConfigVariables& variables = GetFrameworkConfigVariables();
    m_environment->InitResourceManager(m_vfs, variables.resourceManagerThreadCount.Get(),
                                       variables.resourceManagerWorkerBufferCount.Get());

    InputPort* input = m_application ? m_application->GetInputContext() : nullptr;
    if (input) {
        input->AddGamepadPointer();
        if (m_watcher->IsEnabled() && !m_watcher->IsRegistered()) {
            input->AddListener(m_watcher.get());
            m_watcher->SetRegistered(true);
        }
    }
    InitMouseSensitivity();

    if (m_initialState)
        m_msm.Push(m_initialState);
    m_initialState.reset();
}

void Framework::InitMouseSensitivity() {
    ConfigVariable<float>& variable = GetFrameworkConfigVariables().mouseSensitivity;
    InputPort* input = m_application ? m_application->GetInputContext() : nullptr;
    auto apply = [input](const float& sensitivity) {
        if (MousePort* mouse = input ? input->GetMouseDevice() : nullptr)
            mouse->SetSensitivity(sensitivity);
    };
    apply(variable.Get());
    m_configCallbacks->Add(&variable, variable.RegisterCallback(apply));
}

void Framework::Update(float dt) {
    ProfilerScope scope("Framework_Update");
    m_msm.Update(dt);
    const float latency = GetFrameworkConfigVariables().mouseHideIdleCursorLatency.Get();
    if (m_watcher->IsEnabled() && latency != 0.0f)
        m_watcher->Update(dt, latency, m_application ? m_application->GetInputContext() : nullptr);
}

void Framework::Shutdown() {
    // Its thread ends before any other state is asked to leave.
    if (m_renderingState)
        m_msm.Leave(m_renderingState);
    m_msm.Shutdown();

    for (int priority = 0; priority < kExecutorCount; ++priority)
        m_environment->CloseExecutor(priority);
    WaitForExecutors();

    m_renderingState.reset();
    m_ports.gui->ReleaseDebugScreenText();
    m_ports.compositor->DeleteDescriptionDatabase();
    m_ports.gui->ClearCachedItems();
    m_ports.gui->RemoveLanguageCallback();
    m_ports.audio->StopSoundLibrary();
    m_environment->ShutdownResourceManager();
}

void Framework::WaitForExecutors() {
    StateLoopClock& clock = m_environment->GetClock();
    for (int priority = 0; priority < kExecutorCount; ++priority) {
        while (!m_environment->IsExecutorClosed(priority))
            clock.SleepUntil(clock.Now() + kExecutorPollPeriod);
    }
}

std::uint8_t Framework::GetControllerDevice() const { return m_watcher->GetDeviceKind(); }

void Framework::SetPorts(FrameworkPorts ports) {
    if (ports.renderBackend)
        m_ports.renderBackend = std::move(ports.renderBackend);
    if (ports.renderWindow)
        m_ports.renderWindow = std::move(ports.renderWindow);
    if (ports.compositor)
        m_ports.compositor = std::move(ports.compositor);
    if (ports.gui)
        m_ports.gui = std::move(ports.gui);
    if (ports.audio)
        m_ports.audio = std::move(ports.audio);
}

void Framework::CreateOverlays() {
    for (const char* name : kOverlayNames) {
        if (UniquePtr<OverlayPort> overlay = m_ports.gui->CreateOverlay(name))
            m_overlays->map.insert_or_assign(StringHash(name), std::move(overlay));
    }
}

const OverlayPort* Framework::FindOverlay(StringHash name) const {
    const auto found = m_overlays->map.find(name);
    return found == m_overlays->map.end() ? nullptr : found->second.get();
}

std::size_t Framework::GetOverlayCount() const { return m_overlays->map.size(); }

} // namespace Vant
