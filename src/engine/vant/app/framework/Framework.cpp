#include "engine/vant/app/framework/Framework.h"

#include <functional>
#include <utility>

#include "engine/vant/app/cmd/Cmd.h"
#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/framework/AudioConfigVariables.h"
#include "engine/vant/app/framework/AudioLoaderModifiedFilesListener.h"
#include "engine/vant/app/framework/ControllerActivityWatcher.h"
#include "engine/vant/app/framework/ControllerDeviceChangedEvent.h"
#include "engine/vant/app/framework/DebugOverlayCommands.h"
#include "engine/vant/app/framework/DisplayConfigVariables.h"
#include "engine/vant/app/framework/EntityTypesFile.h"
#include "engine/vant/app/framework/FrameworkConfigVariables.h"
#include "engine/vant/app/framework/FrameworkEnvironment.h"
#include "engine/vant/app/framework/PhysicsTables.h"
#include "engine/vant/app/framework/RenderSelection.h"
#include "engine/vant/app/framework/RenderingState.h"
#include "engine/vant/app/framework/RenderingStateCmd.h"
#include "engine/vant/app/framework/ResourcePluginTable.h"
#include "engine/vant/app/framework/SaveConfigContainers.h"
#include "engine/vant/app/framework/SaveGuiHandler.h"
#include "engine/vant/app/framework/SaveRequestProcessor.h"
#include "engine/vant/app/framework/port/ApplicationPort.h"
#include "engine/vant/app/framework/port/AudioPort.h"
#include "engine/vant/app/framework/port/CompositorPort.h"
#include "engine/vant/app/framework/port/GuiPort.h"
#include "engine/vant/app/framework/port/InputPort.h"
#include "engine/vant/app/framework/port/MousePort.h"
#include "engine/vant/app/framework/port/OverlayPort.h"
#include "engine/vant/app/framework/port/PhysicsPort.h"
#include "engine/vant/app/framework/port/RenderBackendPort.h"
#include "engine/vant/app/framework/port/RenderDisplayInfo.h"
#include "engine/vant/app/framework/port/RenderWindowPort.h"
#include "engine/vant/app/msm/AppState.h"
#include "engine/vant/app/msm/StateLoopClock.h"
#include "engine/vant/entity/physics/PhysicsGroupIds.h"
#include "engine/vant/entity/type/TypeIds.h"
#include "vuz/vant/application/VideoMode.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/config/CommandLineArgs.h"
#include "vuz/vant/config/Config.h"
#include "vuz/vant/config/ConfigSources.h"
#include "vuz/vant/config/CoreConfigVariables.h"
#include "vuz/vant/config/ScopedConfigCallbacks.h"
#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsLoadOrder.h"
#include "vuz/vant/vfs/VfsRequestBatch.h"

namespace Vant {
namespace {

constexpr const char* kOverlayNames[] = {"console", "sound_gui", "voice_gui", "profiler", "time_tracker"};
constexpr int kExecutorCount = 4;
constexpr std::int64_t kExecutorPollPeriod = 100'000'000; // 100 ms
constexpr const char* kFrameworkLocation = "engine/vant/app/framework/Framework";
constexpr const char* kFrameworkRule = "-------------------------";

} // namespace

struct Framework::Overlays {
    // In key order, the order the states' GUI updates them.
    FlatMap<StringHash, UniquePtr<OverlayPort>> map;
    // Console commands over them, withdrawn with them.
    CmdHolder showSoundGui;
    CmdHolder showVoiceGui;
    CmdHolder showProfiler;
    CmdHolder audioRestart;
};

Framework::Framework(Vfs* vfs, ApplicationPort* application, SharedPtr<AppState> initialState,
                     FrameworkEnvironment* environment)
    : m_environment(environment ? environment : &FrameworkEnvironment::GetProcess()),
      m_ports(FrameworkPorts::MakeNull()), m_initialState(std::move(initialState)), m_vfs(vfs),
      m_application(application), m_configCallbacks(MakeUnique<ScopedConfigCallbacks>(GetAllocatorCore())),
      m_emptyConfig(MakeUnique<Config>(GetAllocatorCore())), m_entityTypeIds(&TypeIds::GetInstance()) {
    // The settings the framework reads exist before the configuration is read into them.
    GetFrameworkConfigVariables();
    GetAudioConfigVariables();
    GetDisplayConfigVariables();
    GetVfsLoadOrderVariable();
    // Configuration files bind keys through the console.
    Console::GetOrCreateInstance();
    m_environment->RunQueuedTypeRegistrations();
    m_overlays = MakeUnique<Overlays>(GetAllocatorCore());
    if (m_application)
        m_application->SetPlatformUpdatedByStates(true);
    m_watcher = MakeUnique<ControllerActivityWatcher>(GetAllocatorCore(), this);
    SetBus(&m_msm.GetEventBus());
    // The process's save interface is made only when a request needs it.
    FrameworkEnvironment* services = m_environment;
    m_saveProcessor = MakeUnique<SaveRequestProcessor>(
        GetAllocatorCore(),
        std::function<SaveInterface&()>([services]() -> SaveInterface& { return services->GetSaveInterface(); }));
    m_saveProcessor->SetBus(&m_msm.GetEventBus());
    m_saveGuiHandler = MakeUnique<SaveGuiHandler>(GetAllocatorCore());
    m_saveGuiHandler->SetBus(&m_msm.GetEventBus());
}

Framework::~Framework() {
    // Off the bus first: the machine that owns it goes before this node's base.
    UnsubscribeAll();
    RemoveAudioFilesListener();
    ReleaseConsoleInput();
    if (m_watcher->IsRegistered()) {
        if (InputPort* input = m_application ? m_application->GetInputContext() : nullptr)
            input->RemoveListener(m_watcher.get());
        m_watcher->SetRegistered(false);
    }
    m_configSources.reset();
    m_saveProcessor.reset();
    m_saveGuiHandler.reset();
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

void Framework::InitAudioSettings() {
    AudioPort& audio = GetAudio();
    audio.ConfigureMixer(GetFrameworkConfigVariables().soundMixerConfig.Get());

    AudioConfigVariables& volumes = GetAudioConfigVariables();
    const auto bind = [this](ConfigVariable<float>& variable, std::function<void(const float&)> apply) {
        apply(variable.Get());
        m_configCallbacks->Add(&variable, variable.RegisterCallback(std::move(apply)));
    };
    bind(volumes.volumeMaster, [&audio](const float& volume) { audio.SetMasterVolume(volume); });
    // Bus names are plain ASCII, so their byte count is their count of code points.
    const auto bus = [&audio](const char* name) {
        return [&audio, name](const float& volume) { audio.SetBusVolume(name, volume); };
    };
    bind(volumes.volumeSfx, bus("sfx"));
    bind(volumes.volumeMusic, bus("music"));
    bind(volumes.volumeDialog, bus("voiceover"));
    bind(volumes.volumeEvent, bus("event"));
    bind(volumes.volumeAnnouncement, bus("announcement"));

    // Owned by the framework, not the process: it calls into the framework's audio port, so it
    // must leave the file system before the port goes.
    if (m_vfs && !m_audioFilesListener) {
        m_audioFilesListener = MakeUnique<AudioLoaderModifiedFilesListener>(GetAllocatorCore(), audio);
        m_vfs->AddListener(m_audioFilesListener.get());
    }
}

void Framework::RemoveAudioFilesListener() {
    if (m_audioFilesListener && m_vfs)
        m_vfs->RemoveListener(m_audioFilesListener.get());
    m_audioFilesListener.reset();
}

void Framework::LoadConfig() {
    m_configSources = MakeUnique<ConfigSources>(GetAllocatorCore(), m_environment->GetConfigStore(),
                                                m_environment->GetConfigRegistry());
    const UtfString baseFolder = m_application ? m_application->GetBaseFolder() : UtfString();
    SaveConfigContainers containers(m_environment->GetSaveInterface());
    m_configSources->LoadConfig(baseFolder, ParseCommandLine(), &containers);
}

CommandLineArgs Framework::ParseCommandLine() const {
    CommandLineArgs args;
    if (m_application)
        args.Parse(m_application->GetArguments());
    return args;
}

const Config& Framework::GetInitialConfig() const {
    return m_configSources ? m_configSources->GetInitialConfig() : *m_emptyConfig;
}

void Framework::LogDisplayConfig() const {
    const DisplayConfigVariables& variables = GetDisplayConfigVariables();
    Log(kFrameworkRule, kFrameworkLocation);
    Log("Config Variables:", kFrameworkLocation);
    Log(kFrameworkRule, kFrameworkLocation);
    Log((" * Render System: " + variables.renderSystem.Get()).c_str(), kFrameworkLocation);
    Log((" * Adapter Name: " + variables.videoAdapter.Get()).c_str(), kFrameworkLocation);
    Log((" * Display Name: " + variables.monitor.Get()).c_str(), kFrameworkLocation);
    Log((" * Video Mode: " + variables.videoMode.Get()).c_str(), kFrameworkLocation);
}

void Framework::SelectRenderSystem() {
    DisplayConfigVariables& variables = GetDisplayConfigVariables();
    LogDisplayConfig();

    // Windows logs its version here too; only the support answer decides.
    bool d3d12Supported = false;
    if (variables.renderSystem.Get() == UtfStringView("dx12")) {
        d3d12Supported = GetRenderBackend().IsD3D12Supported();
        Log(d3d12Supported ? "D3D12RenderSystem::IsSupported: 1" : "D3D12RenderSystem::IsSupported: 0",
            kFrameworkLocation);
    }
    variables.renderSystem.Set(SelectRenderSystemName(variables.renderSystem.Get(), d3d12Supported));
    const bool d3d12 = variables.renderSystem.Get() == UtfStringView("dx12");

    Vector<RenderAdapterInfo> adapters;
    GetRenderBackend().EnumerateAdapters(d3d12, adapters);
    // The render layer's log.
    Log(kFrameworkRule);
    Log("Adapter List:");
    Log(kFrameworkRule);
    for (const RenderAdapterInfo& adapter : adapters)
        Log(adapter.description.c_str());

    variables.videoAdapter.Set(SelectVideoAdapter(variables.videoAdapter.Get(), adapters));
    const VideoAdapterId adapter = ParseVideoAdapterId(variables.videoAdapter.Get());
    if (m_application)
        m_application->CreateRenderSystem(variables.renderSystem.Get(), adapter.name, adapter.index);
}

void Framework::CreateRenderWindow() {
    DisplayConfigVariables& variables = GetDisplayConfigVariables();
    Vector<RenderDisplayInfo> displays;
    GetRenderBackend().GetDisplays(displays);
    variables.monitor.Set(SelectMonitor(variables.monitor.Get(), displays));
    GetRenderBackend().GetDisplays(displays);
    variables.videoMode.Set(SelectVideoMode(variables.videoMode.Get(), variables.monitor.Get(), displays));

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Only a mode that no display could check can be unusable here: the default is used instead,
    // and stored, so that the setting tells what is in use.
    if (!ParseVideoModeSize(variables.videoMode.Get(), width, height) || width == 0 || height == 0) {
        Log(("[WARNING] video_mode `" + variables.videoMode.Get() + "` is not a video mode; using `" +
             variables.videoMode.GetDefault() + "`")
                .c_str(),
            kFrameworkLocation);
        variables.videoMode.ResetToDefault();
        ParseVideoModeSize(variables.videoMode.Get(), width, height);
    }
    const std::int32_t fullScreen = variables.fullScreen.Get();
    const VideoMode mode(width, height, fullScreen != 0 ? 1 : 0, fullScreen == 2 ? 1 : 0);
    if (m_application)
        m_application->CreateRenderWindow(mode, variables.monitor.Get());

    LogDisplayConfig();
    InitMouseClamp();
}

void Framework::InitMouseClamp() {
    ConfigVariable<bool>& variable = GetDisplayConfigVariables().mouseClamp;
    InputPort* input = m_application ? m_application->GetInputContext() : nullptr;
    auto apply = [input](const bool& clamp) {
        MousePort* mouse = input ? input->GetMouseDevice() : nullptr;
        if (!mouse)
            return;
        if (clamp) {
            mouse->SetClipMode(MousePort::kClipConfined);
            mouse->SetClipRectangle(0, 0, 0, 0);
        } else {
            mouse->SetClipMode(MousePort::kClipFree);
        }
    };
    apply(variable.Get());
    m_configCallbacks->Add(&variable, variable.RegisterCallback(apply));
}

void Framework::InitLampSettings() {}

SharedPtr<RenderingState> Framework::CreateRenderingState() {
    return MakeShared<RenderingState>(GetAllocatorCore(), this);
}

void Framework::SetControllerWatch(bool enabled) { m_watcher->SetEnabled(enabled); }

void Framework::Init(SharedPtr<AppState> firstState) {
    ProfilerScope scope("Framework_Init");
    if (firstState)
        m_initialState = std::move(firstState);

    // Before the configuration: loading it may already ask for containers.
    m_saveProcessor->Start();
    m_saveGuiHandler->Init();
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
    m_saveGuiHandler->Update(dt);
    const float latency = GetFrameworkConfigVariables().mouseHideIdleCursorLatency.Get();
    if (m_watcher->IsEnabled() && latency != 0.0f)
        m_watcher->Update(dt, latency, m_application ? m_application->GetInputContext() : nullptr);
}

void Framework::Shutdown() {
    // Its thread ends before any other state is asked to leave.
    if (m_renderingState)
        m_msm.Leave(m_renderingState);
    m_msm.Shutdown();
    m_saveProcessor->Detach();
    m_saveGuiHandler->UnsubscribeAll();
    ReleaseConsoleInput();

    for (int priority = 0; priority < kExecutorCount; ++priority)
        m_environment->CloseExecutor(priority);
    WaitForExecutors();

    m_renderingState.reset();
    RemoveAudioFilesListener();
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

void Framework::InitPhysics(Vfs& vfs) {
    ProfilerScope scope("InitPhysics");
    PhysicsTables tables = PhysicsTables::MakeBuiltIn();
    constexpr const char* kMatrixPath = "scripts/physics/collision_matrix.csv";
    constexpr const char* kMaterialsPath = "scripts/physics/physics_materials.kvp";
    const auto text = [](MemoryStream& stream) {
        return UtfStringView(reinterpret_cast<const char*>(stream.GetData()),
                             static_cast<std::size_t>(stream.GetSize()));
    };
    const auto missing = [](const char* path) {
        return [path](const VfsResult&) {
            Log((UtfString("[WARNING] physics file not read, built-in table used: ") + path).c_str(),
                kFrameworkLocation);
        };
    };
    VfsRequestBatch reads(vfs);
    reads.Add(
        kMatrixPath,
        [&](MemoryStream& stream) { ParseCollisionMatrix(text(stream), kMatrixPath, tables.groupNames, tables.pairs); },
        missing(kMatrixPath));
    reads.Add(
        kMaterialsPath,
        [&](MemoryStream& stream) { ParsePhysicsMaterials(text(stream), kMaterialsPath, tables.materials); },
        missing(kMaterialsPath));
    reads.WaitAll();
    PhysicsGroupIds::GetInstance().SetGroupNames(tables.groupNames);
    ProfilerScope physicsScope("Physics");
    m_ports.physics->CreatePhysics(tables);
}

void Framework::PostInit() {
    ProfilerScope scope("Framework_PostInit");
    if (m_vfs) {
        InitPhysics(*m_vfs);
        LoadEntityTypes(*m_vfs);
        ProfilerScope loaders("InitLoaders");
        m_ports.gui->InitLoaders(*m_vfs);
    }
    RegisterResourcePlugins();
    Console::GetOrCreateInstance()->Init(m_application ? m_application->GetInputListenerContext() : nullptr);
}

void Framework::ReleaseConsoleInput() {
    // The process console outlives the application's input context.
    if (m_application)
        Console::GetOrCreateInstance()->ReleaseInput(m_application->GetInputListenerContext());
}

void Framework::LoadEntityTypes(Vfs& vfs) {
    MemoryStream text;
    if (!vfs.ReadSync("scripts/types.kvp", text).Succeeded())
        return;
    text.Seek(0, 0);
    RegisterEntityTypeNames(text, *m_entityTypeIds);
}

void Framework::SetEntityTypeIds(TypeIds* ids) { m_entityTypeIds = ids ? ids : &TypeIds::GetInstance(); }

void Framework::RegisterResourcePlugins() {
    ResourceManager* manager = m_environment->GetResourceManager();
    if (!manager) {
        Log("[WARNING] no resource manager: resource plugins not registered", kFrameworkLocation);
        return;
    }
    ResourceManagerPluginSink sink(*manager);
    ResourcePluginContext context;
    context.audio = &GetAudio();
    Vant::RegisterResourcePlugins(sink, context);
    if (m_applicationPlugins)
        m_applicationPlugins(sink);
    // They join the file system and read what is mounted already.
    manager->InitializePlugins();
}

void Framework::InitGui() {
    if (!m_renderingState)
        return;
    m_renderingState->PostCommand(MakeUnique<InitGuiCmd>(GetAllocatorCore(), m_renderingState.get()));
    m_msm.Push(m_renderingState);
    // The handler runs on the render thread, from the rendering state's pending calls.
    m_renderingState->Subscribe(&RenderingState::OnControllerDeviceChangedEvent);
}

void Framework::SetApplicationPlugins(std::function<void(ResourcePluginSink&)> addPlugins) {
    m_applicationPlugins = std::move(addPlugins);
}

void Framework::InitRenderResources() {
    if (m_vfs)
        m_ports.compositor->CreateDescriptionDatabase(*m_vfs);
    if (ResourceManager* manager = m_environment->GetResourceManager())
        manager->GetResource(StringHash("materials/textures/error.dds"), MakeTypeHash("Texture", 7), true);
}

void Framework::PrecacheGuiMaterials(UtfStringView definition, bool asynchronous) {
    Vector<UtfString> materials;
    if (!m_ports.gui->GetDefinitionMaterials(definition, materials)) {
        Log(("[WARNING] GUI definition `" + UtfString(definition) + "` not found: no materials precached").c_str(),
            kFrameworkLocation);
        return;
    }
    ResourceManager* manager = m_environment->GetResourceManager();
    if (!manager)
        return;
    constexpr TypeHash kMaterialType = MakeTypeHash("Material", 8);
    for (const UtfString& material : materials) {
        const StringHash name{UtfStringView(material)};
        if (asynchronous)
            manager->RequestLoad(name, kMaterialType);
        else
            manager->GetResource(name, kMaterialType, true);
    }
}

void Framework::PrecacheFonts(bool asynchronous) {
    ResourceManager* manager = m_environment->GetResourceManager();
    constexpr TypeHash kFontType = MakeTypeHash("Font", 4);
    if (!manager || !manager->GetPlugin(kFontType))
        return;
    Vector<StringHash> names;
    manager->ForEachResource(kFontType,
                             [&names](const SharedPtr<Resource>& font) { names.push_back(font->GetNameHash()); });
    for (StringHash name : names) {
        if (asynchronous)
            manager->RequestLoad(name, kFontType);
        else
            manager->GetResource(name, kFontType, true);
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
    if (ports.physics)
        m_ports.physics = std::move(ports.physics);
}

void Framework::CreateOverlays() {
    for (const char* name : kOverlayNames) {
        if (UniquePtr<OverlayPort> overlay = m_ports.gui->CreateOverlay(name))
            m_overlays->map.insert_or_assign(StringHash(name), std::move(overlay));
    }
    const auto registerShow = [this](CmdHolder& holder, const char* command, const char* overlay) {
        Cmd::Register(
            holder, command,
            [this, overlay](const Cmd*, const Vector<UtfString>& tokens) {
                RunShowOverlayCommand(*this, overlay, tokens);
            },
            false);
        holder.GetCmd()->AddArgument("show");
    };
    registerShow(m_overlays->showSoundGui, "r_show_soundgui", "sound_gui");
    registerShow(m_overlays->showVoiceGui, "r_show_voicegui", "voice_gui");
    registerShow(m_overlays->showProfiler, "r_show_profiler", "profiler");
    Cmd::Register(
        m_overlays->audioRestart, "debug_audio_restart",
        [this](const Cmd*, const Vector<UtfString>& tokens) {
            RunAudioRestartCommand(*this, tokens,
                                   [](const char* line) { Console::GetOrCreateInstance()->Print(line); });
        },
        false);
}

const OverlayPort* Framework::FindOverlay(StringHash name) const {
    const auto found = m_overlays->map.find(name);
    return found == m_overlays->map.end() ? nullptr : found->second.get();
}

OverlayPort* Framework::FindOverlay(StringHash name) {
    const auto found = m_overlays->map.find(name);
    return found == m_overlays->map.end() ? nullptr : found->second.get();
}

void Framework::UpdateOverlays(float dt, GuiScenePort& scene) {
    if (!m_overlays)
        return;
    for (auto& entry : m_overlays->map)
        if (entry.second)
            entry.second->Update(dt, scene);
}

std::size_t Framework::GetOverlayCount() const { return m_overlays->map.size(); }

} // namespace Vant
