#pragma once

#include <cstdint>
#include <functional>

#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "engine/vant/app/framework/InitResourcesState.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {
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

// Mounts the main data group and announces it with a `MainResourcesInitializedEvent` when it leaves.
// The loading of the game's data tables joins it with the front-end states.
class InitMainResourcesState final : public Vant::InitResourcesState {
public:
    InitMainResourcesState(Vant::Vfs* vfs, Vant::UtfStringView baseFolder,
                           const Vant::Vector<Vant::InitResourcesLocation>& locations);
    ~InitMainResourcesState() override;

    VANT_SELF_AWARE_TYPE(InitMainResourcesState)

    std::int32_t OnEnter() override;
    std::int32_t OnLeave() override;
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

// Signs the local user in: without platform users the one local user "pc_user" signs in at once,
// announced with a `Vant::SignInEndedEvent`.
class SignInState final : public FrontEndState {
public:
    SignInState();
    ~SignInState() override;

    VANT_SELF_AWARE_TYPE(SignInState)

    static constexpr const char* kLocalUserId = "pc_user";

    void OnUpdate(float dt) override;

private:
    bool m_announced = false;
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
