#include "marrowlance/app/StartupStates.h"

#include <exception>

#include "engine/vant/action/ActionContext.h"
#include "engine/vant/app/framework/SaveEvents.h"
#include "marrowlance/app/AppEvents.h"
#include "marrowlance/app/GameplayState.h"
#include "marrowlance/app/MainResourceTables.h"
#include "marrowlance/app/VfsScriptFileReloader.h"
#include "marrowlance/events/MainResourcesInitializedEvent.h"
#include "vuz/vant/application/ApplicationAbstract.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/user/UserGameProfile.h"
#include "vuz/vant/vfs/VfsLoadOrder.h"

namespace Marrowlance {

namespace {

constexpr const char* kStartupStatesLocation = "marrowlance/app/StartupStates";

// Microseconds between checks of the resource workers before the tables are read.
constexpr std::uint32_t kMainResourcesWorkerWait = 10000;

bool IsStartupQuitRequested() {
    const Vant::ApplicationAbstract* application = Vant::ApplicationAbstract::GetInstance();
    return application && application->IsQuitRequested();
}

template <class E> void PostFromStartupState(Vant::AppState& state, const E& event) {
    if (auto* bus = state.GetEventNode().GetBus())
        bus->Post<E>({}, &event, 1);
}

} // namespace

void LogPlannedMounts(const Vant::InitResourcesState& state) {
    const Vant::InitResourcesState::MountPlan plan = state.PlanMounts(Vant::GetConfiguredVfsLoadOrder());
    if (plan.mounts.empty()) {
        const Vant::UtfString line = Vant::UtfString(state.GetTypeName()) + ": nothing to mount";
        Vant::Log(line.c_str(), kStartupStatesLocation, true);
    }
    for (const Vant::InitResourcesState::PlannedMount& mount : plan.mounts) {
        const Vant::UtfString line =
            Vant::UtfString(state.GetTypeName()) + ": mounting " + (mount.pack ? "pack " : "folder ") + mount.path;
        Vant::Log(line.c_str(), kStartupStatesLocation, true);
    }
}

InitStartupResourcesState::InitStartupResourcesState(Vant::Vfs* vfs, Vant::UtfStringView baseFolder,
                                                     const Vant::Vector<Vant::InitResourcesLocation>& locations)
    : Vant::InitResourcesState(vfs, baseFolder, locations) {}

InitStartupResourcesState::~InitStartupResourcesState() = default;

std::int32_t InitStartupResourcesState::OnEnter() {
    LogPlannedMounts(*this);
    return Vant::InitResourcesState::OnEnter();
}

std::int32_t InitStartupResourcesState::OnLeave() {
    Vant::InitResourcesState::OnLeave();
    return LeaveInitStartupResources(*this);
}

InitMainResourcesState::InitMainResourcesState(Vant::Vfs* vfs, Vant::UtfStringView baseFolder,
                                               const Vant::Vector<Vant::InitResourcesLocation>& locations,
                                               VfsScriptFileReloader* reloader)
    : Vant::InitResourcesState(vfs, baseFolder, locations), m_vfs(vfs),
      m_reloader(reloader ? reloader : &VfsScriptFileReloader::GetInstance()) {}

InitMainResourcesState::~InitMainResourcesState() = default;

std::int32_t InitMainResourcesState::OnEnter() {
    Vant::ProfilerScope scope("InitMainResourcesState");
    LogPlannedMounts(*this);
    return Vant::InitResourcesState::OnEnter();
}

std::int32_t InitMainResourcesState::OnLeave() {
    Vant::ProfilerScope scope("InitMainResourcesState");
    Vant::InitResourcesState::OnLeave();
    if (IsStartupQuitRequested())
        return 0;
    if (Vant::ResourceManager* manager = Vant::ResourceManager::GetInstance())
        manager->WaitForWorker(kMainResourcesWorkerWait);
    if (IsStartupQuitRequested())
        return 0;
    // Without a file system there are no tables to read.
    if (m_vfs) {
        m_reloader->AttachToVfs(*m_vfs);
        m_reloader->CreateFileLoader();
        if (IsStartupQuitRequested()) {
            m_reloader->DestroyFileLoader();
            return 0;
        }
        QueueMainResourceTables(*m_reloader);
        if (IsStartupQuitRequested()) {
            m_reloader->DestroyFileLoader();
            return 0;
        }
        m_reloader->WaitForFileLoader();
        m_reloader->DestroyFileLoader();
    }
    if (IsStartupQuitRequested())
        return 0;
    PostFromStartupState(*this, MainResourcesInitializedEvent{});
    return 0;
}

FrontEndState::FrontEndState(Vant::UtfStringView guiDefinition) : m_guiDefinition(guiDefinition) {}

FrontEndState::~FrontEndState() = default;

std::int32_t FrontEndState::OnEnter() {
    const Vant::UtfString line = Vant::UtfString("Entering ") + GetTypeName() + "... (" + m_guiDefinition + ")";
    // Flushed: whoever follows the log (a harness, a script) sees the state as soon as it shows.
    Vant::Log(line.c_str(), kStartupStatesLocation, true);
    return 0;
}

std::int32_t FrontEndState::OnLeave() {
    const Vant::UtfString line = Vant::UtfString("Leaving ") + GetTypeName();
    Vant::Log(line.c_str(), kStartupStatesLocation);
    return 0;
}

StartupLogosState::StartupLogosState(Vant::UtfStringView guiDefinition) : FrontEndState(guiDefinition) {}

StartupLogosState::~StartupLogosState() = default;

void StartupLogosState::OnUpdate(float) {
    if (m_announced)
        return;
    m_announced = true;
    PostFromStartupState(*this, StartupLogosFinishedEvent{});
    SetRunState(kLeaving);
}

SignInState::SignInState(const Services& services, Vant::ActionContext* actions, CampaignListLoader loadCampaignList)
    : Vant::SignInState("gui/sign_in", 0, true, Vant::ControllerId::NONE, services), m_actions(actions),
      m_loadCampaignList(std::move(loadCampaignList)),
      m_endedCampaignLists(std::make_shared<std::atomic<std::int32_t>>(0)) {}

SignInState::~SignInState() = default;

void SignInState::OnUpdate(float dt) {
    // The campaign list completes on whichever thread its load ends; the count is this thread's.
    if (const std::int32_t ended = m_endedCampaignLists->exchange(0); ended != 0)
        AddPendingContainers(-ended);
    Vant::SignInState::OnUpdate(dt);
}

void SignInState::OnUserSignedIn(const Vant::User& user) {
    // The sign-in screen has no items to hide while the GUI draws nothing.
    LoadUserContainers(user);
    // The campaign list, counted off when its load ends.
    AddPendingContainers(1);
    Vant::ActionContext* actions = m_actions ? m_actions : Vant::ActionContext::GetInstance();
    actions->SetStickDeadZone(kStickDeadZone);
    actions->SetMouseScale(kMouseAxisScale);

    Vant::StartSaveLoadRequest request;
    request.m_params = Vant::SaveParams(user, 0);
    request.m_promise = Vant::MakeShared<boost::promise<Vant::SaveLoadResult>>(Vant::GetAllocatorCore());
    if (auto* bus = GetEventNode().GetBus())
        bus->Post<Vant::StartSaveLoadRequest>({}, &request, 1);
    AddPendingContainers(1);

    std::function<void()> ended = [counter = m_endedCampaignLists] { counter->fetch_add(1); };
    if (m_loadCampaignList)
        m_loadCampaignList(user, std::move(ended));
    else
        ended();
}

void SignInState::OnSaveLoadCompleted(Vant::SaveLoadCompletedEvent& event) {
    if (!event.m_name.empty() || event.m_user.m_id != GetUser().m_id) {
        Vant::SignInState::OnSaveLoadCompleted(event);
        return;
    }
    Vant::UtfString failure;
    try {
        if (!event.m_result.valid())
            failure = "no result";
        else if (const Vant::SaveError* error = event.m_result.get().GetIf<Vant::SaveError>())
            failure = error->m_message;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failure.empty()) {
        Vant::SignInState::OnSaveLoadCompleted(event);
        return;
    }
    Vant::Log(("[WARNING] The user's storage could not be read (" + failure + "); signing in without it").c_str(),
              kStartupStatesLocation);
    AddPendingContainers(-1);
}

void SignInState::ApplyUserProfile(const Vant::User& user, const Vant::SavePackage&) {
    // The stored profile holds the player's information, which the game does not keep yet: the
    // profile is the user's name and record.
    auto profile = Vant::MakeShared<Vant::UserGameProfile>(Vant::GetAllocatorCore(), user.m_name);
    profile->SetUser(user);
    Vant::UserGameProfile::SetCurrent(std::move(profile));
}

LoadingState::LoadingState(Vant::UtfStringView guiDefinition) : FrontEndState(guiDefinition) {}

LoadingState::~LoadingState() = default;

MenuState::MenuState(const Vant::UserGameProfile* profile) : FrontEndState("gui/main_menu"), m_profile(profile) {}

MenuState::~MenuState() = default;

} // namespace Marrowlance
