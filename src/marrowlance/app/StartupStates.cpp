#include "marrowlance/app/StartupStates.h"

#include "engine/vant/app/framework/SignInEndedEvent.h"
#include "engine/vant/app/framework/UserGameProfile.h"
#include "marrowlance/app/AppEvents.h"
#include "marrowlance/app/GameplayState.h"
#include "marrowlance/events/MainResourcesInitializedEvent.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/save/User.h"
#include "vuz/vant/vfs/VfsLoadOrder.h"

namespace Marrowlance {

namespace {

constexpr const char* kStartupStatesLocation = "marrowlance/app/StartupStates";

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
                                               const Vant::Vector<Vant::InitResourcesLocation>& locations)
    : Vant::InitResourcesState(vfs, baseFolder, locations) {}

InitMainResourcesState::~InitMainResourcesState() = default;

std::int32_t InitMainResourcesState::OnEnter() {
    LogPlannedMounts(*this);
    return Vant::InitResourcesState::OnEnter();
}

std::int32_t InitMainResourcesState::OnLeave() {
    Vant::InitResourcesState::OnLeave();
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

SignInState::SignInState() : FrontEndState("gui/sign_in") {}

SignInState::~SignInState() = default;

void SignInState::OnUpdate(float) {
    if (m_announced)
        return;
    m_announced = true;
    // No stored profile is read yet: the local user starts with a new one.
    const Vant::User user(kLocalUserId, Vant::ControllerId::NONE, kLocalUserId, {});
    Vant::UniquePtr<Vant::UserGameProfile> profile =
        Vant::MakeUnique<Vant::UserGameProfile>(Vant::GetAllocatorCore(), user.m_id);
    profile->GetOrCreatePlayerInfo(user, true);
    Vant::SetCurrentUserGameProfile(std::move(profile));
    PostFromStartupState(*this, Vant::SignInEndedEvent{Vant::UtfString(kLocalUserId)});
}

LoadingState::LoadingState(Vant::UtfStringView guiDefinition) : FrontEndState(guiDefinition) {}

LoadingState::~LoadingState() = default;

MenuState::MenuState(const Vant::UserGameProfile* profile) : FrontEndState("gui/main_menu"), m_profile(profile) {}

MenuState::~MenuState() = default;

} // namespace Marrowlance
