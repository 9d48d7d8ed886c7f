#include "marrowlance/app/ControllerState.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/vant/app/framework/InitResourcesState.h"
#include "engine/vant/app/framework/SaveEvents.h"
#include "engine/vant/app/framework/SignInEndedEvent.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "marrowlance/app/AppEvents.h"
#include "marrowlance/app/CampaignState.h"
#include "marrowlance/app/ControllerServices.h"
#include "marrowlance/app/GameplayConfigVariables.h"
#include "marrowlance/events/MainResourcesInitializedEvent.h"
#include "marrowlance/events/StartupResourcesInitializedEvent.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/event/EventBus.h"

namespace Marrowlance {

namespace {

constexpr const char* kControllerLocation = "marrowlance/app/ControllerState";
constexpr const char* kStartupLogosGui = "gui/startup_logos";
constexpr const char* kLoadingGui = "gui/loading";
constexpr const char* kPrecacheList = "scripts/precache/blueprints.dat";
// The localisation wait has no limit; a line every few seconds tells why the start-up stands.
constexpr int kLocalizationReportPolls = 500;

Vant::InitResourcesLocation MakeControllerLocation(const char* folder, const char* packs) {
    Vant::InitResourcesLocation location;
    location.name = folder;
    location.packsSubfolder = packs;
    location.kind = 0;
    return location;
}

void LogController(const Vant::UtfString& line) { Vant::Log(line.c_str(), kControllerLocation); }

} // namespace

AppMode ParseAppMode(Vant::UtfStringView text) {
    if (text == "menu")
        return AppMode::Menu;
    if (text == "benchmark")
        return AppMode::Benchmark;
    if (text == "autoplay")
        return AppMode::Autoplay;
    return AppMode::Game;
}

AppMode GetAppMode() { return ParseAppMode(GetGameplayConfigVariables().appMode.Get()); }

bool StartGameplay(ControllerServices& services, const Vant::UserGameProfile* profile,
                   const NewGameDescriptor& descriptor, bool withStreaming, EnterGameplayStateRequest& out) {
    out.m_profile = profile;
    if (descriptor.kind == NewGameDescriptor::kNewCampaign) {
        if (!services.CreateCampaignState(profile, descriptor.campaignResource, descriptor.missionName,
                                          out.m_campaignState)) {
            LogController("ERROR: cannot start a new game of `" + descriptor.campaignResource +
                          "`: no campaign could be made; the menu stays");
            return false;
        }
        out.m_campaignState.with_streaming = withStreaming;
        return true;
    }
    if (!services.LoadOrCreateCampaignState(profile, descriptor.campaignId, descriptor.saveName, out.m_campaignState)) {
        LogController("ERROR: cannot continue `" + descriptor.campaignId.ToString() + "` from save `" +
                      descriptor.saveName + "`: no campaign could be had; the menu stays");
        return false;
    }
    return true;
}

ControllerServices::~ControllerServices() = default;

ControllerState::ControllerState(ControllerServices& services) : m_services(services) {}

ControllerState::~ControllerState() = default;

template <class E> void ControllerState::PostOnBus(const E& event) {
    if (auto* bus = GetEventNode().GetBus())
        bus->Post<E>({}, &event, 1);
}

std::int32_t ControllerState::OnEnter() {
    // Without a bus nothing would ever move the start-up on: say so instead of standing silently.
    if (!GetEventNode().GetBus())
        LogController("[ERROR] ControllerState entered without an event bus: no start-up event will reach it");
    Subscribe(&ControllerState::OnStartupResourcesInitialized);
    Subscribe(&ControllerState::OnMainResourcesInitialized);
    Subscribe(&ControllerState::OnEnterGameplayStateRequest);
    Subscribe(&ControllerState::OnUserSignInEvent);
    Subscribe(&ControllerState::OnStartupLogosFinishedEvent);
    Subscribe(&ControllerState::OnEnterMenuStateRequest);
    Subscribe(&ControllerState::OnEnterSignInStateRequest);

    Vant::Vector<Vant::InitResourcesLocation> locations;
    locations.push_back(MakeControllerLocation("data_engine", "engine"));
    locations.push_back(MakeControllerLocation("data_startup", "startup"));
    m_services.PushState(m_services.CreateInitStartupResourcesState(std::move(locations)));

    m_services.AddListeners(*this);
    return 0;
}

std::int32_t ControllerState::OnLeave() {
    m_services.RemoveListeners(*this);
    return 0;
}

void ControllerState::OnStartupResourcesInitialized(StartupResourcesInitializedEvent&) {
    Vant::ProfilerScope scope("POST_INIT_STARTUP_RESOURCES", 1);
    m_services.PostInitialize();

    // The logos' materials start loading now so that the logos show without a pause.
    Vant::Vector<Vant::UtfString> materials;
    if (m_services.GetGuiDefinitionMaterials(kStartupLogosGui, materials)) {
        for (const Vant::UtfString& material : materials)
            m_services.RequestMaterial(material);
    }

    m_services.InitGui();
    WaitForLocalization();
    if (GetRunState() == kLeaving)
        return;

    m_startupLogos = m_services.CreateStartupLogosState(kStartupLogosGui);
    m_services.PushState(m_startupLogos);

    {
        Vant::ProfilerScope precache("LoadingPrecache", 1);
        m_services.PreloadLoadingScreen();
    }

    Vant::Vector<Vant::InitResourcesLocation> locations;
    locations.push_back(MakeControllerLocation("data", ""));
    m_services.PushState(m_services.CreateInitMainResourcesState(std::move(locations)));
}

void ControllerState::WaitForLocalization() {
    int polls = 0;
    while (!m_services.HasLocalizationDictionary()) {
        // A shutdown must not wait for a dictionary that will never come.
        if (GetRunState() == kLeaving)
            return;
        if (++polls % kLocalizationReportPolls == 0)
            LogController("[WARNING] Still waiting for the localisation dictionary: no \"localizations.csv\" with a "
                          "header of two fields or more is mounted");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ControllerState::OnStartupLogosFinishedEvent(StartupLogosFinishedEvent&) {
    // Skipped logos may still end by themselves: the second announcement must not sign in twice.
    if (m_startupLogosFinished)
        return;
    LogController("OnStartupLogosFinishedEvent");
    m_startupLogosFinished = true;
    m_startupLogos.reset();
    m_signIn = m_services.CreateSignInState();
    m_services.PushState(m_signIn);
}

void ControllerState::OnMainResourcesInitialized(MainResourcesInitializedEvent&) {
    LogController("OnMainResourcesInitialized");
    m_mainResourcesReady = true;
    if (GetGameplayConfigVariables().skipStartupLogos.Get() && m_startupLogos) {
        PostOnBus(StartupLogosFinishedEvent{});
        m_services.LeaveState(m_startupLogos);
    } else if (HasUserId() && m_startupLogosFinished) {
        EnterFirstState();
    }
}

bool ControllerState::HasUserId() const {
    std::lock_guard<std::mutex> guard(m_userLock);
    return m_userId.has_value();
}

void ControllerState::OnUserSignInEvent(Vant::SignInEndedEvent& event) {
    Vant::ProfilerScope scope("OnUserSignInEvent", 1);
    {
        std::lock_guard<std::mutex> guard(m_userLock);
        m_userId = event.m_userId;
    }
    if (m_signIn) {
        m_services.LeaveState(m_signIn);
        m_signIn.reset();
    }
    if (!m_currentMainState)
        SwitchMainState(m_services.CreateLoadingState(kLoadingGui), nullptr);
    if (m_mainResourcesReady && HasUserId() && m_startupLogosFinished)
        EnterFirstState();
}

void ControllerState::BuildGlobalPrecache() {
    Vant::UtfString text;
    if (!m_services.ReadTextFile(kPrecacheList, text)) {
        LogController(Vant::UtfString("[WARNING] No precache list `") + kPrecacheList + "`: nothing is precached");
        return;
    }
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    const char* line = begin;
    for (const char* at = begin; at <= end; ++at) {
        if (at != end && *at != '\n' && *at != '\r')
            continue;
        if (at != line)
            m_services.PrecacheBlueprint(Vant::UtfStringView(line, static_cast<std::size_t>(at - line)));
        line = at + 1;
    }
}

void ControllerState::EnterFirstState() {
    if (!m_precacheDone) {
        BuildGlobalPrecache();
        m_precacheDone = true;
    }
    const AppMode mode = GetAppMode();
    const Vant::UtfString& mission = GetGameplayConfigVariables().mission.Get();
    const Vant::UserGameProfile* profile = m_services.GetCurrentUserProfile();
    if (mode == AppMode::Menu || (mode == AppMode::Game && mission.empty())) {
        PostOnBus(EnterMenuStateRequest{profile});
        return;
    }
    if (mode == AppMode::Game || mode == AppMode::Benchmark) {
        const Vant::UtfString campaign = Vant::UtfString::Format("campaigns/%s.campaign", mission.c_str());
        EnterGameplayStateRequest request;
        request.m_profile = profile;
        if (!m_services.CreateCampaignState(profile, campaign, mission, request.m_campaignState)) {
            // Without a campaign there is no game to start: the menu is the one way on.
            LogController("ERROR: failed to create a campaign for mission: `" + mission + "`; opening the menu");
            PostOnBus(EnterMenuStateRequest{profile});
            return;
        }
        PostOnBus(request);
    }
    // Autoplay: the loading screen stays.
}

void ControllerState::EnterMenu(const Vant::UserGameProfile* profile) {
    SwitchMainState(m_services.CreateMenuState(profile), nullptr);
}

void ControllerState::OnEnterMenuStateRequest(EnterMenuStateRequest& request) { EnterMenu(request.m_profile); }

void ControllerState::OnEnterGameplayStateRequest(EnterGameplayStateRequest& request) {
    const CampaignState& campaign = request.m_campaignState;
    const MapUrl* map = campaign.GetCurrentMission();
    if (!map) {
        LogController("ERROR: failed to enter GameplayState, because the current mission `" +
                      campaign.mission_state.current_mission + "` is not in the campaign's mission list!");
        EnterMenu(request.m_profile);
        return;
    }
    if (!map->save && !m_services.MissionDefExists(map->resource_name)) {
        LogController(Vant::UtfString::Format(
            "ERROR: failed to enter GameplayState, because requested mission: `%s` does NOT exist!",
            map->resource_name.c_str()));
        EnterMenu(request.m_profile);
        return;
    }
    Vant::SharedPtr<Vant::AppState> loadingScreen;
    Vant::SharedPtr<Vant::AppState> gameplay =
        m_services.CreateGameplayState(request.m_profile, campaign, loadingScreen);
    SwitchMainState(std::move(gameplay), std::move(loadingScreen));
}

void ControllerState::OnEnterSignInStateRequest(EnterSignInStateRequest&) {
    {
        std::lock_guard<std::mutex> guard(m_userLock);
        m_userId.reset();
    }
    m_signIn = m_services.CreateSignInState();
    SwitchMainState(m_signIn, nullptr);
}

void ControllerState::SwitchMainState(Vant::SharedPtr<Vant::AppState> next,
                                      Vant::SharedPtr<Vant::AppState> loadingScreen) {
    if (!next)
        return;
    if (!m_currentMainState) {
        m_currentMainState = std::move(next);
        m_services.PushState(m_currentMainState);
        return;
    }
    // A second switch while one is pending: the first one's loading screen goes, the new one shows.
    if (m_loadingScreen)
        m_services.LeaveState(m_loadingScreen);
    m_loadingScreen = loadingScreen ? std::move(loadingScreen) : m_services.CreateLoadingState(kLoadingGui);
    m_services.PushState(m_loadingScreen);
    m_pendingMainState = std::move(next);
    m_services.LeaveState(m_currentMainState);
}

void ControllerState::OnUpdate(float dt) {
    Vant::ProfilerScope scope("ControllerState", 1);
    if (m_pendingMainState && m_currentMainState && m_currentMainState->GetRunState() == kLeaving &&
        !m_currentMainState->IsActive()) {
        m_currentMainState = std::move(m_pendingMainState);
        m_pendingMainState.reset();
        m_services.PushState(m_currentMainState);
    }
    if (m_loadingScreen && !m_pendingMainState && m_currentMainState &&
        m_currentMainState->GetRunState() != kEntering) {
        Vant::ProfilerScope loadingEnd("LoadingEnd", 1);
        m_services.LeaveState(m_loadingScreen);
        m_loadingScreen.reset();
    }
    if (GetAppMode() != AppMode::Benchmark) {
        m_userSyncTimer += dt;
        if (m_userSyncTimer >= m_userSyncPeriod) {
            m_userSyncTimer = 0.0f;
            SyncSingleUserControllers();
        }
    }
}

void ControllerState::SyncSingleUserControllers() {
    if (m_services.SignInPairsControllers())
        return;
    const Vant::Vector<SignInUserEntry> users = m_services.GetSignInUsers();
    if (users.size() != 1)
        return;
    Vant::Vector<Vant::ControllerId> collected = m_services.GetInputControllerIds();
    const auto before = [](const Vant::ControllerId& a, const Vant::ControllerId& b) {
        return a.m_type != b.m_type ? a.m_type < b.m_type : a.m_id < b.m_id;
    };
    std::sort(collected.begin(), collected.end(), before);
    Vant::Vector<Vant::ControllerId> owned = users[0].controllers;
    std::sort(owned.begin(), owned.end(), before);
    if (std::includes(owned.begin(), owned.end(), collected.begin(), collected.end(), before))
        return;
    SignInUserEntry entry;
    entry.name = users[0].id;
    entry.controllers = std::move(collected);
    entry.value1 = 1;
    entry.value2 = 0;
    entry.flags = 0;
    m_services.UpdateSignInUser(entry);
}

void ControllerState::OnSaveStarted(bool announce, Vant::UtfStringView saveName) {
    if (announce)
        PostOnBus(Vant::SaveStoreStartedEvent{Vant::UtfString(saveName)});
}

void ControllerState::OnSaveCompleted(bool announce, Vant::UtfStringView saveName,
                                      const Vant::SaveStoreResult& result) {
    if (announce)
        PostOnBus(Vant::SaveStoreCompletedEvent{Vant::UtfString(saveName), result});
}

void ControllerState::OnUserStatusChanged(Vant::UtfStringView userId, std::int32_t kind) {
    if (kind != 1)
        return;
    {
        std::lock_guard<std::mutex> guard(m_userLock);
        if (!m_userId || *m_userId != userId)
            return;
    }
    PostOnBus(EnterSignInStateRequest{});
}

} // namespace Marrowlance
