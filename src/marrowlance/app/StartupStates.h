#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "engine/vant/app/framework/InitResourcesState.h"
#include "engine/vant/app/framework/SignInState.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {
class ActionContext;
class UserGameProfile;
} // namespace Vant

namespace Marrowlance {

// Mounts the engine and start-up data groups; announces them with a
// `StartupResourcesInitializedEvent` when it leaves (once, also when a shutdown ends it early).
class InitStartupResourcesState final : public Vant::InitResourcesState {
public:
    InitStartupResourcesState(Vant::Vfs* vfs, Vant::UtfStringView baseFolder,
                              const Vant::Vector<Vant::InitResourcesLocation>& locations);
    ~InitStartupResourcesState() override;

    VANT_SELF_AWARE_TYPE(InitStartupResourcesState)

    std::int32_t OnEnter() override;
    std::int32_t OnLeave() override;
};

class VfsScriptFileReloader;

// Mounts the main data group. When it leaves it reads the game's script data tables (through the
// script file reloader, which then keeps watching the file system) and announces the main
// resources with a `MainResourcesInitializedEvent`; a quit request during the leave skips the
// remaining steps and the announcement.
class InitMainResourcesState final : public Vant::InitResourcesState {
public:
    // Without a reloader the process-wide one is used.
    InitMainResourcesState(Vant::Vfs* vfs, Vant::UtfStringView baseFolder,
                           const Vant::Vector<Vant::InitResourcesLocation>& locations,
                           VfsScriptFileReloader* reloader = nullptr);
    ~InitMainResourcesState() override;

    VANT_SELF_AWARE_TYPE(InitMainResourcesState)

    std::int32_t OnEnter() override;
    std::int32_t OnLeave() override;

private:
    Vant::Vfs* m_vfs;
    VfsScriptFileReloader* m_reloader;
};

// Logs the archives that the state is about to mount, in mount order, so that a run's log tells
// which data it read.
void LogPlannedMounts(const Vant::InitResourcesState& state);

// A state that shows one GUI definition and does nothing else until it is left: the front-end
// screens of the start-up until the GUI draws them. It logs its entry and leave.
class FrontEndState : public Vant::BaseFrameworkState {
public:
    explicit FrontEndState(Vant::UtfStringView guiDefinition);
    ~FrontEndState() override;

    std::int32_t OnEnter() override;
    std::int32_t OnLeave() override;

    const Vant::UtfString& GetGuiDefinition() const { return m_guiDefinition; }

private:
    Vant::UtfString m_guiDefinition;
};

// The logos shown at start: with nothing to play they have run to their end at once, and the
// state says so with a `StartupLogosFinishedEvent`.
class StartupLogosState final : public FrontEndState {
public:
    explicit StartupLogosState(Vant::UtfStringView guiDefinition);
    ~StartupLogosState() override;

    VANT_SELF_AWARE_TYPE(StartupLogosState)

    void OnUpdate(float dt) override;

private:
    bool m_announced = false;
};

// The sign-in screen: the framework's sign-in, which takes the first platform user by itself. Once
// the user is known it loads, beside the user's configuration and profile, the container with the
// empty name and the user's campaign list; the sign-in ends when all four are in (a failed load
// of the first two keeps it waiting). The user's profile becomes the process's current one.
class SignInState : public Vant::SignInState {
public:
    // Starts the load of the user's campaign list; `ended` is called once it ended, successfully or
    // not, on any thread, possibly after the state is gone.
    using CampaignListLoader = std::function<void(const Vant::User& user, std::function<void()> ended)>;

    // Without an action context the process's is used.
    SignInState(const Services& services, Vant::ActionContext* actions, CampaignListLoader loadCampaignList);
    ~SignInState() override;

    VANT_SELF_AWARE_TYPE(SignInState)

    static constexpr float kStickDeadZone = 0.3f;
    static constexpr float kMouseAxisScale = 0.05f;

    void OnUpdate(float dt) override;

protected:
    void OnUserSignedIn(const Vant::User& user) override;
    void ApplyUserProfile(const Vant::User& user, const Vant::SavePackage& package) override;
    // The container with the empty name holds nothing the game reads, and a save folder refuses
    // that name: its failed load is reported and counted off, or the sign-in would never end.
    void OnSaveLoadCompleted(Vant::SaveLoadCompletedEvent& event) override;

private:
    Vant::ActionContext* m_actions;
    CampaignListLoader m_loadCampaignList;
    // Campaign-list loads that ended and are not counted off yet; shared with their completions.
    std::shared_ptr<std::atomic<std::int32_t>> m_endedCampaignLists;
};

// The loading screen.
class LoadingState final : public FrontEndState {
public:
    explicit LoadingState(Vant::UtfStringView guiDefinition);
    ~LoadingState() override;

    VANT_SELF_AWARE_TYPE(LoadingState)
};

// The main menu.
class MenuState final : public FrontEndState {
public:
    explicit MenuState(const Vant::UserGameProfile* profile);
    ~MenuState() override;

    VANT_SELF_AWARE_TYPE(MenuState)

private:
    const Vant::UserGameProfile* m_profile;
};

} // namespace Marrowlance
