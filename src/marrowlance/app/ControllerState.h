#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/save/SaveInterface.h"

namespace Vant {
struct SignInEndedEvent;
} // namespace Vant

namespace Marrowlance {

class ControllerServices;
struct EnterGameplayStateRequest;
struct EnterMenuStateRequest;
struct EnterSignInStateRequest;
struct MainResourcesInitializedEvent;
struct NewGameDescriptor;
struct StartupLogosFinishedEvent;
struct StartupResourcesInitializedEvent;

// What `app_mode` asks the start-up to open.
enum class AppMode : std::int32_t { Menu = 0, Game = 1, Benchmark = 2, Autoplay = 3 };

// "menu", "game", "benchmark" and "autoplay" as whole words; anything else counts as "game".
AppMode ParseAppMode(Vant::UtfStringView text);
// The mode that `app_mode` holds now.
AppMode GetAppMode();

// The menus' start of a game: the campaign state the descriptor asks for (a new campaign takes the
// streaming flag; a stored game keeps its own) in a request to enter gameplay for the profile.
// False, with the failure logged and `out` to be dropped, when no campaign can be had.
bool StartGameplay(ControllerServices& services, const Vant::UserGameProfile* profile,
                   const NewGameDescriptor& descriptor, bool withStreaming, EnterGameplayStateRequest& out);

// The first application state, active for the whole run: it brings the game up through the start-up
// resources, the logos, the main resources and the sign-in into the first main state, and from then
// on replaces the main state on request (menu, a game, the sign-in again). Its event handlers run on
// its own thread; the sign-in and save notifications arrive on their services' threads and only
// post requests.
class ControllerState : public Vant::BaseFrameworkState {
public:
    // The services outlive the state.
    explicit ControllerState(ControllerServices& services);
    ~ControllerState() override;

    VANT_SELF_AWARE_TYPE(ControllerState)

    std::int32_t OnEnter() override;
    void OnUpdate(float dt) override;
    std::int32_t OnLeave() override;

    void OnStartupResourcesInitialized(StartupResourcesInitializedEvent& event);
    void OnStartupLogosFinishedEvent(StartupLogosFinishedEvent& event);
    void OnMainResourcesInitialized(MainResourcesInitializedEvent& event);
    void OnUserSignInEvent(Vant::SignInEndedEvent& event);
    void OnEnterMenuStateRequest(EnterMenuStateRequest& request);
    void OnEnterGameplayStateRequest(EnterGameplayStateRequest& request);
    void OnEnterSignInStateRequest(EnterSignInStateRequest& request);

    // Campaign save notifications (any thread): announced on the framework bus for the save popups.
    void OnSaveStarted(bool announce, Vant::UtfStringView saveName);
    void OnSaveCompleted(bool announce, Vant::UtfStringView saveName, const Vant::SaveStoreResult& result);
    // Sign-in notification (any thread): kind 1 for the signed-in user asks for the sign-in again.
    void OnUserStatusChanged(Vant::UtfStringView userId, std::int32_t kind);

    const Vant::SharedPtr<Vant::AppState>& GetCurrentMainState() const { return m_currentMainState; }
    const Vant::SharedPtr<Vant::AppState>& GetPendingMainState() const { return m_pendingMainState; }
    const Vant::SharedPtr<Vant::AppState>& GetLoadingScreen() const { return m_loadingScreen; }
    bool IsPrecacheDone() const { return m_precacheDone; }

private:
    void SwitchMainState(Vant::SharedPtr<Vant::AppState> next, Vant::SharedPtr<Vant::AppState> loadingScreen);
    void EnterMenu(const Vant::UserGameProfile* profile);
    void EnterFirstState();
    void BuildGlobalPrecache();
    void WaitForLocalization();
    void SyncSingleUserControllers();
    bool HasUserId() const;
    template <class E> void PostOnBus(const E& event);

    ControllerServices& m_services;
    bool m_mainResourcesReady = false;
    bool m_precacheDone = false;
    bool m_startupLogosFinished = false;
    // Read by the sign-in notification on the service's thread.
    mutable std::mutex m_userLock;
    std::optional<Vant::UtfString> m_userId;
    Vant::SharedPtr<Vant::AppState> m_loadingScreen;
    Vant::SharedPtr<Vant::AppState> m_startupLogos;
    Vant::SharedPtr<Vant::AppState> m_signIn;
    Vant::SharedPtr<Vant::AppState> m_currentMainState;
    Vant::SharedPtr<Vant::AppState> m_pendingMainState;
    float m_userSyncTimer = 0.0f;
    float m_userSyncPeriod = 1.0f;
};

} // namespace Marrowlance
