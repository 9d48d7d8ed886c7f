#include "marrowlance/app/GameplayState.h"

#include <utility>

#include "engine/vant/app/framework/ControllerDeviceChangedEvent.h"
#include "engine/vant/app/framework/FrameTimeTracker.h"
#include "engine/vant/app/framework/PauseSoundSceneRequest.h"
#include "engine/vant/app/framework/RenderingState.h"
#include "engine/vant/app/framework/RenderingStateCmd.h"
#include "engine/vant/app/framework/ResumeSoundSceneRequest.h"
#include "engine/vant/app/framework/port/GraphicsScenePort.h"
#include "engine/vant/app/framework/port/GuiScenePort.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "engine/vant/entity/LambdaSystem.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldExecutor.h"
#include "gameplay/vant/entity/component/LogicTimeDelta.h"
#include "marrowlance/app/AppEvents.h"
#include "marrowlance/app/BenchmarkState.h"
#include "marrowlance/app/ControllerState.h"
#include "marrowlance/app/GameplayConfigVariables.h"
#include "marrowlance/app/GameplayServices.h"
#include "marrowlance/app/LogicStepClock.h"
#include "marrowlance/app/LogicTimeDeltaAccess.h"
#include "marrowlance/app/MarrowlanceApp.h"
#include "marrowlance/events/RefreshPauseMechRequest.h"
#include "marrowlance/events/StartupResourcesInitializedEvent.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/LogicTime.h"
#include "vuz/vant/base/Profiler.h"
#include "vuz/vant/base/ProfilerFrameScope.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace Marrowlance {

namespace {

constexpr const char* kGameplayStateLocation = "marrowlance/app/GameplayState";
constexpr const char* kPauseMenuScreen = "gui/menu/pause_menu";
constexpr const char* kPbrCompositor = "pbr_compositor";
constexpr const char* kGameplayGraphicsSyncName = "GraphicsSynchronizeSystem";

void LogGameplayState(const char* text) {
    if (Vant::IsLoggingEnabled())
        Vant::Log(text, kGameplayStateLocation);
}

GameplayServices& NullGameplayServices() {
    static GameplayServices services;
    return services;
}

Vant::UtfString RenderSystemName() {
    Vant::UtfString value;
    if (const Vant::ConfigVariableBase* variable = Vant::ConfigVarRegistry::GetInstance()->Find("render_system"))
        variable->GetValueString(value);
    else
        value = "dx12";
    return value;
}

bool ActionTriggered(const Vant::ActionMapper& mapper, const char* action) {
    return mapper.IsActionChanged(action) && mapper.IsActionActive(action);
}

} // namespace

GameplayState::GameplayState() : GameplayState(nullptr, CampaignState(), nullptr) {}

GameplayState::GameplayState(const Vant::UserGameProfile* profile, const CampaignState& campaign,
                             GameplayServices* services)
    : m_profile(profile), m_campaignState(Vant::MakeUnique<CampaignState>(Vant::GetAllocatorCore(), campaign)),
      m_services(services ? services : &NullGameplayServices()), m_stepClock(&LogicStepClock::GetProcessClock()) {
    for (int i = 0; i < kWorldSlotCount; ++i)
        m_slots[i].index = i;
    SetUpdateRate(kUpdateRate);
    RegisterCommands();
    m_services->SetDictionaryVariable("marrowlance_revision", "21974");
    m_services->SetDictionaryVariable("teamcity_build", "350");
    m_services->SetDictionaryVariable("render_system", RenderSystemName());
    if (m_campaignState)
        m_missionName = m_campaignState->mission_state.current_mission;
}

GameplayState::~GameplayState() {
    Vant::ProfilerScope scope("GameplayState_dtor");
    LogGameplayState("~GameplayState dtor");
}

void GameplayState::RegisterCommands() {
    Vant::Cmd::Register(
        m_loadSaveCmd, "load_save",
        [this](const Vant::Cmd*, const Vant::Vector<Vant::UtfString>& tokens) {
            if (tokens.size() >= 2 && m_campaignState)
                RequestLoad(m_campaignState->campaignName, tokens[1]);
        },
        false);
    m_loadSaveCmd.GetCmd()->AddArgument("load_save");
    Vant::Cmd::Register(
        m_restartMapCmd, "restart_map",
        [this](const Vant::Cmd*, const Vant::Vector<Vant::UtfString>&) { RequestRestartMap(); }, false);
    m_restartMapCmd.GetCmd()->AddArgument("restart_map");
    Vant::Cmd::Register(
        m_saveGameCmd, "save_game",
        [this](const Vant::Cmd*, const Vant::Vector<Vant::UtfString>& tokens) {
            if (tokens.size() >= 2)
                RequestSave(tokens[1]);
        },
        false);
    m_saveGameCmd.GetCmd()->AddArgument("save_game");
    Vant::Cmd::Register(
        m_convertSaveCmd, "convert_binary_save_to_text",
        [this](const Vant::Cmd*, const Vant::Vector<Vant::UtfString>& tokens) {
            Vant::UtfString name = tokens.size() >= 2 ? tokens[1] : Vant::UtfString();
            QueueConsoleCall([this, name] { m_services->ConvertBinarySaveToText(name); });
        },
        false);
    m_convertSaveCmd.GetCmd()->AddArgument("convert_binary_save_to_text");
    Vant::Cmd::Register(
        m_flowGraphCmd, "show_flow_graph_screen",
        [this](const Vant::Cmd*, const Vant::Vector<Vant::UtfString>&) {
            QueueConsoleCall([this] { PauseGame("gui/menu/debug_flow_graph_menu", false, 3); });
        },
        false);
}

void GameplayState::QueueConsoleCall(std::function<void()> call) {
    std::lock_guard<std::mutex> guard(m_requestLock);
    m_consoleCalls.push_back(std::move(call));
}

void GameplayState::RunConsoleCalls() {
    Vant::Vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> guard(m_requestLock);
        if (m_consoleCalls.empty())
            return;
        calls.swap(m_consoleCalls);
    }
    for (std::function<void()>& call : calls)
        call();
}

template <class E> void GameplayState::PostOnFramework(const E& event) {
    if (auto* bus = GetEventNode().GetBus())
        bus->template Post<E>({}, &event, 1);
}

std::int32_t GameplayState::OnEnter() {
    m_services->SetSceneHidden(true);
    {
        Vant::ProfilerScope scope("DownloadAllItems");
        m_services->DownloadAllItems();
    }
    m_cursorId = m_services->RegisterCursor("materials/scripts/pointer.cursor", 1.0f);
    if (m_guiScene)
        m_guiScene->OnControllerDeviceChanged(m_services->IsKeyboardAndMouseDevice() ? 2 : 1);
    m_services->CreatePauseMenu(*this);
    const MapUrl* current = m_campaignState ? m_campaignState->GetCurrentMission() : nullptr;
    const bool fromSave = current && current->save;
    if (fromSave)
        m_services->LoadMap(*this);
    else
        m_services->GenerateMap(*this);
    m_services->CreatePostWorldPauseMenu(*this);
    if (fromSave) {
        Vant::ProfilerScope scope("CheckStreaming");
        if (m_campaignState->with_streaming && !m_services->IsStreamingConnected())
            PauseGame("gui/popup/popup_streaming", true, 3);
    }
    {
        Vant::ProfilerScope scope("MouseCursorManager");
        m_services->SetCurrentCursor(m_cursorId);
    }
    GameplayConfigVariables& settings = GetGameplayConfigVariables();
    if (settings.loadingProfiling.Get())
        m_services->WriteLoadingProfile("loading_" + settings.benchmarkName.Get());
    if (GetAppMode() == AppMode::Benchmark)
        m_benchmarkState = Vant::MakeShared<BenchmarkState>(
            Vant::GetAllocatorCore(), this, &MarrowlanceApp::GetProfilerCollectPlugin(), settings.benchmarkName.Get(),
            settings.benchmarkLength.Get(), settings.benchmarkDelay.Get());
    m_services->AddResourceListeners(*this);
    m_services->AddLocalizationListener(*this);
    Subscribe(&GameplayState::OnLoadGameStateRequest);
    Subscribe(&GameplayState::OnControllerDeviceChangedEvent);
    Subscribe(&GameplayState::OnSuspendEvent);
    Subscribe(&GameplayState::OnResumeEvent);
    Subscribe(&GameplayState::OnBenchmarkEndEvent);
    Subscribe(&GameplayState::OnSaveCurrentCampaignRequest);
    Subscribe(&GameplayState::OnGoToNextMapRequest);
    Vant::Cmd::Register(
        m_dumpMapLayoutCmd, "dump_map_layout",
        [this](const Vant::Cmd*, const Vant::Vector<Vant::UtfString>& tokens) {
            QueueConsoleCall([this, tokens] {
                if (m_slots[0].world)
                    m_services->DumpMapLayout(m_slots[0].world, tokens);
            });
        },
        false);
    m_dumpMapLayoutCmd.GetCmd()->AddArgument("name");
    m_services->SetSceneHidden(false);
    return 0;
}

void GameplayState::OnRenderViewReady() {
    m_services->FlashWindow();
    for (int i = 1; i < kWorldSlotCount; ++i)
        if (m_slots[i].active)
            ShowSlot(m_slots[i], false);
    if (!m_slots[0].active)
        ShowSlot(m_slots[0], true);
    m_services->ReleaseMusicHold(m_slots[0].world);
    m_services->RefreshSlotTexts(0);
    m_services->AttachCompositor(0, m_slots[0].world, kPbrCompositor);
    if (m_benchmarkState)
        if (Vant::AppMsm* msm = GetMsm())
            msm->Push(m_benchmarkState);
}

std::int32_t GameplayState::OnLeave() {
    Vant::ProfilerScope scope("GameplayState_OnLeave");
    m_services->RemoveResourceListeners(*this);
    if (m_benchmarkState)
        if (Vant::AppMsm* msm = GetMsm())
            msm->Leave(m_benchmarkState);
    for (WorldSlot& slot : m_slots)
        m_services->SetSlotShown(slot.index, slot.world, false);
    ReleaseRenderingAccess();
    m_services->RemovePauseMapper();
    m_services->RemoveLocalizationListener(*this);
    m_services->ReleaseCursor(m_cursorId);
    m_cursorId = -1;
    for (int i = 0; i < kWorldSlotCount; ++i) {
        Vant::ProfilerScope worldScope("World dtor");
        DestroyWorldSlot(i);
    }
    m_campaignState.reset();
    m_guiScene.reset();
    Vant::FrameTimeTracker::GetInstance().RemoveLine(kGameplayTimeLine);
    Vant::FrameTimeTracker::GetInstance().RemoveLine(kLogicTimeLine);
    return 0;
}

void GameplayState::OnRenderingAccessAcquired() {}

void GameplayState::RequestSave(Vant::UtfStringView saveName) {
    std::lock_guard<std::mutex> guard(m_requestLock);
    m_requests.save =
        MissionSaveRequest{m_campaignState ? m_campaignState->campaignName : CampaignId(), Vant::UtfString(saveName)};
}

void GameplayState::RequestLoad(const CampaignId& campaignId, Vant::UtfStringView saveName) {
    std::lock_guard<std::mutex> guard(m_requestLock);
    m_requests.load = MissionLoadRequest{campaignId, Vant::UtfString(saveName)};
}

void GameplayState::RequestRestartMap() {
    std::lock_guard<std::mutex> guard(m_requestLock);
    m_requests.restartMap = true;
}

void GameplayState::RequestQuitToMenu() {
    std::lock_guard<std::mutex> guard(m_requestLock);
    m_requests.quitToMenu = true;
}

void GameplayState::RequestNextMap(Vant::UtfStringView name, std::int32_t intArg, bool flagArg) {
    std::lock_guard<std::mutex> guard(m_requestLock);
    m_requests.nextMap = true;
    m_requests.nextMapName = Vant::UtfString(name);
    m_requests.nextMapInt = intArg;
    m_requests.nextMapFlag = flagArg;
}

void GameplayState::OnLoadGameStateRequest(LoadGameStateRequest& request) {
    RequestLoad(request.m_campaignId, request.m_saveName);
}

void GameplayState::OnBenchmarkEndEvent(BenchmarkEndEvent& event) {
    m_benchmarkResults = event.m_results;
    PauseGame("gui/hud/benchmark_results", false, 2);
}

void GameplayState::OnSaveCurrentCampaignRequest(SaveCurrentCampaignRequest& request) {
    RequestSave(request.m_saveName);
}

void GameplayState::OnGoToNextMapRequest(GoToNextMapRequest& request) {
    RequestNextMap(request.m_name, request.m_intArg, request.m_flagArg);
}

void GameplayState::OnControllerDeviceChangedEvent(Vant::ControllerDeviceChangedEvent& event) {
    for (int i = 0; i < kWorldSlotCount; ++i) {
        Vant::World* world = m_slots[i].world;
        bool seen = world == nullptr;
        for (int j = 0; j < i && !seen; ++j)
            seen = m_slots[j].world == world;
        if (!seen)
            world->GetEntityEventBus().GetSystemBus().Post<Vant::ControllerDeviceChangedEvent>({}, &event, 1);
    }
    if (m_guiScene)
        m_guiScene->OnControllerDeviceChanged(event.m_deviceKind);
}

void GameplayState::OnLanguageChanged() { m_refreshTexts = true; }

void GameplayState::OnResourceLoading(Vant::UtfStringView resourceName) {
    if (!Vant::IsLoggingEnabled())
        return;
    const Vant::UtfString line =
        "WARNING: loading resource outside of precache: '" + Vant::UtfString(resourceName) + "'";
    Vant::Log(line.c_str(), kGameplayStateLocation);
}

bool GameplayState::EnqueueRenderCommand(std::function<void(Vant::RenderingState&)> function) {
    if (!m_renderingState || !function)
        return false;
    m_renderingState->PostCommand(Vant::MakeUnique<Vant::RenderingStateGenericCmd>(
        Vant::GetAllocatorCore(), m_renderingState, std::move(function)));
    return true;
}

void GameplayState::SetInventoryActionMappers(Vant::SharedPtr<Vant::ActionMapper> inventory,
                                              Vant::SharedPtr<Vant::ActionMapper> overlay) {
    m_inventoryActionMapper = std::move(inventory);
    m_inventoryOverlayActionMapper = std::move(overlay);
}

void GameplayState::ShowSlot(WorldSlot& slot, bool shown) {
    slot.active = shown;
    m_services->SetSlotShown(slot.index, slot.world, shown);
}

void GameplayState::SetSlotActive(int slot, bool active) {
    if (slot < 0 || slot >= kWorldSlotCount || m_slots[slot].active == active)
        return;
    ShowSlot(m_slots[slot], active);
}

void GameplayState::DestroyWorldSlot(int slot) {
    if (slot < 0 || slot >= kWorldSlotCount)
        return;
    WorldSlot& target = m_slots[slot];
    m_services->ReleaseSlot(target.index, target.world);
    target.world = nullptr;
    target.ownedWorld.reset();
    target.logicExecutor.reset();
    target.pausedExecutor.reset();
    target.synchronizeExecutor.reset();
}

// ---- Frame ----

void GameplayState::OnUpdate(float dt) {
    RunConsoleCalls();
    if (!m_services->AcquireRenderView(*this))
        return;
    if (!m_renderViewReady) {
        m_renderViewReady = true;
        OnRenderViewReady();
    }
    Vant::ProfilerFrameScope frame("Logic");
    Vant::ProfilerScope scope("GameplayState::Update");
    const std::int64_t start = Vant::Stopwatch::Now();
    {
        Vant::ProfilerScope platformScope("UpdatePlatform");
        m_services->UpdatePlatform(dt);
    }
    GameplayConfigVariables& settings = GetGameplayConfigVariables();
    const bool overlayActive = m_services->IsPlatformOverlayActive();
    if (overlayActive != m_platformOverlayActive) {
        if (overlayActive && settings.enablePauseOnPlatformOverlayEvent.Get() && !m_paused)
            PauseGame("", false, 3);
        m_platformOverlayActive = overlayActive;
    }
    {
        Vant::ProfilerScope inputScope("DispatchInputs");
        m_services->DispatchInputs();
    }
    float factor = settings.timeFactor.Get();
    float warp = 1.0f;
    if (m_slots[0].world && m_services->GetTimeWarpFactor(*m_slots[0].world, warp))
        factor *= warp;
    const float smoothed = m_stepClock->AddFrameTime(dt);
    const LogicStepLengths lengths = LogicStepClock::ComputeLengths(factor);
    m_services->UpdateActionContext(smoothed);
    const LogicStepRun run = m_stepClock->RunSteps(
        lengths, settings.maxLogicUpdatesPerFrame.Get(),
        [](void* context, float stepSeconds) { static_cast<GameplayState*>(context)->LogicUpdate(stepSeconds); }, this);
    WriteSlotDeltas(run.gameTime, lengths.realStep);
    ProcessRequests();
    if (m_requestedSlot != kNoSlot)
        SwitchSlot();
    if (m_shownSlot != kNoSlot)
        AttachCompositor();
    const float elapsedNanoseconds = static_cast<float>(Vant::Stopwatch::Now() - start);
    Vant::Profiler::Plot("GameplayState2", elapsedNanoseconds * 0.001f, 1);
    Vant::FrameTimeTracker::GetInstance().SetLine(kGameplayTimeLine, elapsedNanoseconds * 0.000001f,
                                                  "Gameplay state: %.2f ms");
}

void GameplayState::WriteSlotDeltas(std::int64_t gameTime, std::int64_t realStep) {
    for (int i = 0; i < kWorldSlotCount; ++i) {
        WorldSlot& slot = m_slots[i];
        if (!slot.world)
            continue;
        if (Vant::LogicTimeDelta* delta = FindOrAddLogicTimeDelta(*slot.world))
            delta->logic_dt = slot.active && i != 2 ? static_cast<float>(gameTime) * 0.000001f : 0.0f;
        if (slot.active && slot.synchronizeExecutor)
            slot.synchronizeExecutor->Execute(static_cast<float>(realStep) * 0.000001f);
    }
}

void GameplayState::LogicUpdate(float stepSeconds) {
    Vant::ProfilerScope scope("GameplayState:LogicUpdate");
    for (WorldSlot& slot : m_slots) {
        Vant::WorldExecutor* executor = slot.active ? slot.logicExecutor.get() : slot.pausedExecutor.get();
        if (executor)
            executor->Execute(stepSeconds);
    }
    if (ActionTriggered(m_pauseActionMapper, "pause"))
        PauseGame("", false, 3);
    if (ActionTriggered(m_pauseActionMapper, "debug_menu")) {
        const DifficultyDef* difficulty = m_campaignState ? m_campaignState->GetDifficultyDef() : nullptr;
        if (GetGameplayConfigVariables().cheatEnableDebugMenu.Get() || (difficulty && difficulty->debug_menu))
            PauseGame("gui/menu/debug_menu", false, 3);
    }
}

void GameplayState::ForceWorldUpdate(float dt) {
    Vant::ProfilerScope scope("ForceWorldUpdate");
    for (WorldSlot& slot : m_slots) {
        Vant::WorldExecutor* executor = slot.active ? slot.logicExecutor.get() : slot.pausedExecutor.get();
        if (executor)
            executor->Execute(dt);
        if (slot.world)
            if (Vant::System* physics = slot.world->GetSystem(Vant::MakeTypeHash("PhysicsSystem")))
                if (Vant::System* wait = physics->FindSubSystem("wait_until_completed", true))
                    wait->Update(dt);
        if (m_renderingState && slot.active && slot.synchronizeExecutor)
            slot.synchronizeExecutor->Execute(dt);
    }
}

void GameplayState::SyncGui(float dt, int slot) {
    if (slot < 0 || slot >= kWorldSlotCount || !m_renderViewReady)
        return;
    m_services->SyncSlotGui(slot, m_slots[slot].world, dt);
    SyncWorldGui(dt, m_slots[slot]);
}

void GameplayState::SyncWorldGui(float dt, WorldSlot& slot) {
    if (!m_renderingState || !m_renderingState->IsInitialized())
        return;
    if (!slot.world || !slot.world->GetSystem(Vant::MakeTypeHash(kGameplayGraphicsSyncName)))
        return;
    BaseFrameworkState::SyncGui(dt, slot.guiContext.get(), slot.graphicsScene.get());
}

void GameplayState::StartLogicStep() { m_logicTimer.Start(); }

void GameplayState::StartLogicStep(GameplayState* state, Vant::World& world, float dt) {
    if (Vant::LogicTimeDelta* delta = FindOrAddLogicTimeDelta(world)) {
        delta->logic_time += StepSecondsToMicroseconds(dt);
        Vant::SetLogicTime(static_cast<std::uint64_t>(delta->logic_time < 0 ? 0 : delta->logic_time));
    }
    if (state)
        state->StartLogicStep();
}

void GameplayState::EndLogicStep(GameplayState* state) {
    if (!state)
        return;
    state->m_logicTimer.Stop();
    PublishLogicTime(state->m_logicTimer.GetElapsedSeconds() * 1000.0f);
}

void GameplayState::PublishLogicTime(float milliseconds) {
    Vant::FrameTimeTracker::GetInstance().SetLine(kLogicTimeLine, milliseconds, "Logic time: %.2f ms");
    Vant::Profiler::Plot("LogicUpdate", milliseconds * 1000.0f, 1);
}

// ---- Requests ----

void GameplayState::ProcessRequests() {
    Requests requests;
    {
        std::lock_guard<std::mutex> guard(m_requestLock);
        requests = std::move(m_requests);
        m_requests = Requests();
    }
    if (requests.save)
        m_services->SaveMission(*this, requests.save->campaignId, requests.save->saveName);
    if (requests.load) {
        EnterGameplayStateRequest enter;
        enter.m_profile = m_profile;
        m_services->LoadOrCreateCampaignState(m_profile, requests.load->campaignId, requests.load->saveName,
                                              enter.m_campaignState);
        PostOnFramework(enter);
    }
    if (requests.restartMap)
        RestartMap();
    if (requests.quitToMenu) {
        EnterMenuStateRequest menu;
        menu.m_profile = m_profile;
        PostOnFramework(menu);
    }
    if (requests.nextMap)
        m_services->GoToNextMap(*this, requests.nextMapName, requests.nextMapInt, requests.nextMapFlag);
}

void GameplayState::RestartMap() {
    MapUrl* current = m_campaignState
                          ? m_campaignState->mission_state.FindMission(m_campaignState->mission_state.current_mission)
                          : nullptr;
    if (!current) {
        // Nothing to restart into: the campaign's current mission is missing from its lists.
        const Vant::UtfString line =
            "ERROR: cannot restart the map: the mission `" + m_missionName + "` is not a mission of the campaign";
        Vant::Log(line.c_str(), kGameplayStateLocation);
        return;
    }
    EnterGameplayStateRequest enter;
    enter.m_profile = m_profile;
    const Vant::UtfString& startup = m_campaignState->startup_mission_name;
    if (startup.empty() || m_missionName == startup) {
        if (!CreateCampaignState(m_profile, m_campaignState->campaignName.campaign_name, m_missionName,
                                 current->resource_name, enter.m_campaignState)) {
            const Vant::UtfString line = "ERROR: cannot restart the map: no new campaign for `" +
                                         m_campaignState->campaignName.campaign_name + "`";
            Vant::Log(line.c_str(), kGameplayStateLocation);
            return;
        }
    } else {
        m_services->SaveMission(*this, m_campaignState->campaignName, current->save_path);
        current->save_path.clear();
        current->save = false;
        current->status = static_cast<std::int32_t>(MissionStatus::None);
        m_services->ForgetMission(m_slots[0].world, m_missionName);
        enter.m_campaignState = *m_campaignState;
    }
    PostOnFramework(enter);
}

// ---- Pause ----

bool GameplayState::PauseGame(Vant::UtfStringView screenName, bool flag, std::int32_t slotArg) {
    LogGameplayState("GameplayState::PauseGame");
    m_pauseActionMapper.Deactivate();
    m_pauseScreenName = screenName.empty() ? Vant::UtfString(kPauseMenuScreen) : Vant::UtfString(screenName);
    if (m_pauseScreenName == kPauseMenuScreen)
        m_requestedSlot = 2;
    else
        m_requestedSlot = slotArg == 3 ? 1 : slotArg;
    m_pauseFlag = flag;
    m_services->SetMenuPauseFlag(PauseMenuId::Inventory, flag);
    if (m_services->GetMenuScreen(PauseMenuId::Inventory) != m_pauseScreenName)
        m_services->OpenMenuScreen(PauseMenuId::Inventory, m_pauseScreenName);
    if (m_services->GetMenuScreen(PauseMenuId::InventoryOverlay).empty())
        m_services->OpenMenuScreen(PauseMenuId::InventoryOverlay, "gui/menu/overlay");
    m_services->SetMenuPauseFlag(PauseMenuId::InventoryOverlay, flag);
    return m_pauseFlag;
}

void GameplayState::ResumeGame() {
    LogGameplayState("GameplayState::ResumeGame");
    if (m_requestedSlot != kNoSlot || GetRunState() == kLeaving)
        return;
    if (m_inventoryActionMapper)
        m_inventoryActionMapper->Deactivate();
    if (m_inventoryOverlayActionMapper)
        m_inventoryOverlayActionMapper->Deactivate();
    m_requestedSlot = 0;
}

void GameplayState::OnSuspendEvent(SuspendEvent&) {
    LogGameplayState("GameplayState::OnSuspendEvent");
    PauseGame("", false, 3);
}

void GameplayState::OnResumeEvent(ResumeEvent&) {
    LogGameplayState("GameplayState::OnResumeEvent");
    ResumeGame();
}

void GameplayState::SwitchSlot() {
    // A slot number outside 0..2 (a caller's slotArg) would index past the slots: the request goes.
    if (m_requestedSlot < 0 || m_requestedSlot >= kWorldSlotCount) {
        m_requestedSlot = kNoSlot;
        return;
    }
    for (const WorldSlot& slot : m_slots)
        if (slot.active && m_services->IsSlotGuiBusy(slot.index))
            return;
    for (WorldSlot& slot : m_slots)
        if (slot.active && slot.index != m_requestedSlot)
            ShowSlot(slot, false);
    for (const WorldSlot& slot : m_slots)
        if (slot.active && slot.index != m_requestedSlot)
            return;
    WorldSlot& requested = m_slots[m_requestedSlot];
    if (!requested.active)
        ShowSlot(requested, true);
    if (m_refreshTexts) {
        m_services->RefreshSlotTexts(requested.index);
        m_refreshTexts = false;
    }
    if (m_requestedSlot == 0) {
        if (m_paused) {
            m_services->CloseMenuScreens(PauseMenuId::Inventory);
            m_services->CloseMenuScreens(PauseMenuId::InventoryOverlay);
            m_pauseActionMapper.Activate();
            m_paused = false;
            if (m_slots[0].world) {
                const Vant::ResumeSoundSceneRequest resume;
                m_slots[0].world->GetEntityEventBus().GetSystemBus().Post<Vant::ResumeSoundSceneRequest>({}, &resume,
                                                                                                         1);
            }
        }
    } else {
        m_screenshotStream.Reset();
        if (m_inventoryOverlayActionMapper)
            m_inventoryOverlayActionMapper->Activate();
        if (m_inventoryActionMapper)
            m_inventoryActionMapper->Activate();
        m_paused = true;
        if (m_slots[0].world) {
            const Vant::PauseSoundSceneRequest pause;
            m_slots[0].world->GetEntityEventBus().GetSystemBus().Post<Vant::PauseSoundSceneRequest>({}, &pause, 1);
        }
        if (m_slots[1].world) {
            const RefreshPauseMechRequest refresh;
            m_slots[1].world->GetEntityEventBus().GetSystemBus().Post<RefreshPauseMechRequest>({}, &refresh, 1);
        }
    }
    m_shownSlot = m_requestedSlot;
    m_compositorCountdown = 0;
    m_requestedSlot = kNoSlot;
}

void GameplayState::AttachCompositor() {
    if (m_shownSlot < 0 || m_shownSlot >= kWorldSlotCount) {
        m_shownSlot = kNoSlot;
        return;
    }
    WorldSlot& shown = m_slots[m_shownSlot];
    if (shown.active && m_compositorCountdown <= 0) {
        m_services->AttachCompositor(shown.index, shown.world, kPbrCompositor);
        m_shownSlot = kNoSlot;
        m_compositorCountdown = -1;
    } else {
        --m_compositorCountdown;
    }
}

// ---- Tasks ----

void AddGameplayStateTasks(Vant::System& system, GameplayState* state, int slot) {
    Vant::System* owner = &system;
    system.AddSubSystem(
        Vant::MakeUnique<Vant::LambdaSystem>(Vant::GetAllocatorCore(), "LogicUpdateStart", [state, owner](float dt) {
            if (Vant::World* world = owner->GetWorld())
                GameplayState::StartLogicStep(state, *world, dt);
        }));
    system.AddSubSystem(Vant::MakeUnique<Vant::LambdaSystem>(Vant::GetAllocatorCore(), "LogicUpdateEnd",
                                                             [state](float) { GameplayState::EndLogicStep(state); }));
    system.AddSubSystem(
        Vant::MakeUnique<Vant::LambdaSystem>(Vant::GetAllocatorCore(), "sync_gui", [state, slot](float dt) {
            if (state)
                state->SyncGui(dt, slot);
        }));
    system.AddSubSystem(
        Vant::MakeUnique<Vant::LambdaSystem>(Vant::GetAllocatorCore(), "sync_gui_pause", [state](float dt) {
            if (state)
                state->SyncGui(dt, 2);
        }));
}

std::int32_t LeaveInitStartupResources(Vant::AppState& state) {
    if (auto* bus = state.GetEventNode().GetBus()) {
        const StartupResourcesInitializedEvent event;
        bus->Post<StartupResourcesInitializedEvent>({}, &event, 1);
    }
    return 0;
}

} // namespace Marrowlance
