#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "engine/vant/app/cmd/Cmd.h"
#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "engine/vant/app/framework/BenchmarkResults.h"
#include "marrowlance/app/CampaignState.h"
#include "marrowlance/app/PauseActionMapper.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/Stopwatch.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Optional.h"

namespace Vant {
class ActionMapper;
class AppState;
class GraphicsScenePort;
class GuiScenePort;
class RenderingState;
class System;
class UserGameProfile;
class World;
class WorldExecutor;
struct ControllerDeviceChangedEvent;
} // namespace Vant

namespace Marrowlance {

class GameplayServices;
class LogicStepClock;
struct BenchmarkEndEvent;
struct GoToNextMapRequest;
struct LoadGameStateRequest;
struct ResumeEvent;
struct SaveCurrentCampaignRequest;
struct SuspendEvent;

// The state in which a mission is played. It owns a copy of the campaign state and three world
// slots: 0 the gameplay world, 1 the inventory world, 2 the pause menu over the gameplay world. Its
// update runs the logic in fixed steps of 1/30 s of game time, hands each world the game time of the
// update, carries out the requests queued since the previous update and switches the shown slot.
// Load, restart and quit end in a request to the controller, which replaces this state.
// Requests may come from any thread (console, save system, screens); everything else runs on the
// state's thread.
class GameplayState : public Vant::BaseFrameworkState {
public:
    static constexpr int kWorldSlotCount = 3;
    static constexpr std::int32_t kNoSlot = 3;
    static constexpr float kUpdateRate = 10000.0f;
    // The tracker lines of the update's and of the logic step's time.
    static constexpr std::int32_t kGameplayTimeLine = 4;
    static constexpr std::int32_t kLogicTimeLine = 5;

    struct WorldSlot {
        // The slot's world; slot 2 shares slot 0's.
        Vant::World* world = nullptr;
        // Keeps the world alive when the slot owns it.
        Vant::SharedPtr<Vant::World> ownedWorld;
        // Run by each logic step while the slot is active.
        Vant::SharedPtr<Vant::WorldExecutor> logicExecutor;
        // Run once per update while the slot is active.
        Vant::SharedPtr<Vant::WorldExecutor> synchronizeExecutor;
        // Run by each logic step while the slot is inactive.
        Vant::SharedPtr<Vant::WorldExecutor> pausedExecutor;
        std::int32_t index = 0;
        bool active = false;
        // The GUI the slot's screens are built in, published by SyncWorldGui.
        Vant::SharedPtr<Vant::GuiScenePort> guiContext;
        // The frames the world's graphics synchronisation feeds the render thread with.
        Vant::SharedPtr<Vant::GraphicsScenePort> graphicsScene;
    };

    struct MissionSaveRequest {
        CampaignId campaignId;
        Vant::UtfString saveName;
    };
    using MissionLoadRequest = MissionSaveRequest;

    // A state without profile or campaign, with services that provide nothing.
    GameplayState();
    // `services` outlive the state; null for services that provide nothing.
    GameplayState(const Vant::UserGameProfile* profile, const CampaignState& campaign, GameplayServices* services);
    ~GameplayState() override;

    VANT_SELF_AWARE_TYPE(GameplayState)

    WorldSlot& GetWorldSlot(int index) { return m_slots[index]; }

    std::int32_t OnEnter() override;
    void OnUpdate(float dt) override;
    std::int32_t OnLeave() override;
    // The first update with a render view: shows the gameplay slot.
    void OnRenderViewReady();

    // Queued for the next update; a second request of a kind replaces the first.
    void RequestSave(Vant::UtfStringView saveName);
    void RequestLoad(const CampaignId& campaignId, Vant::UtfStringView saveName);
    void RequestRestartMap();
    void RequestQuitToMenu();
    void RequestNextMap(Vant::UtfStringView name, std::int32_t intArg, bool flagArg);

    // Requests the slot that shows the screen (the pause menu for an empty name); the next update
    // switches once no shown GUI is busy. slotArg 3 asks for the screen's default slot. Returns flag.
    bool PauseGame(Vant::UtfStringView screenName, bool flag, std::int32_t slotArg);
    // Requests the gameplay slot, unless a switch is pending or the state is being left.
    void ResumeGame();

    void OnSuspendEvent(SuspendEvent& event);
    void OnResumeEvent(ResumeEvent& event);
    void OnLoadGameStateRequest(LoadGameStateRequest& request);
    void OnBenchmarkEndEvent(BenchmarkEndEvent& event);
    void OnSaveCurrentCampaignRequest(SaveCurrentCampaignRequest& request);
    void OnGoToNextMapRequest(GoToNextMapRequest& request);
    // Forwards the device change into the worlds, once into each: two slots may share one world, and
    // a slot without a world yet is passed over. Then the state's GUI scene hears of it.
    void OnControllerDeviceChangedEvent(Vant::ControllerDeviceChangedEvent& event);
    // The next slot shown refreshes its texts.
    void OnLanguageChanged();
    // A texture, material or mesh loaded while the game runs: it was missed by the precache.
    void OnResourceLoading(Vant::UtfStringView resourceName);

    // Queues the function for the render thread, which calls it with the state's rendering state;
    // false, with nothing queued, while the state holds no rendering access.
    bool EnqueueRenderCommand(std::function<void(Vant::RenderingState&)> function);

    // Stores the flag and shows or hides the slot when it changes.
    void SetSlotActive(int slot, bool active);
    // Hides the slot's scene and releases its world, GUI and executors.
    void DestroyWorldSlot(int slot);

    // One fixed logic step of every slot.
    void LogicUpdate(float stepSeconds);
    // Runs every slot once outside the frame, to settle a freshly built world: its logic executor
    // when active, else its paused one; then waits for its physics; then, with a render view, its
    // synchronize executor when active.
    void ForceWorldUpdate(float dt);
    void SyncGui(float dt, int slot);
    // Publishes the slot's GUI for the frame its world's graphics synchronisation builds. Nothing
    // while the rendering state is absent or not initialised, or when the world has no graphics
    // synchronisation.
    void SyncWorldGui(float dt, WorldSlot& slot);

    // The "LogicUpdateStart" and "LogicUpdateEnd" tasks of a logic step. The start advances the
    // world's logic time and publishes it; the end stops the logic timer and publishes the step's
    // time; for a null state the timer steps do nothing.
    static void StartLogicStep(GameplayState* state, Vant::World& world, float dt);
    void StartLogicStep();
    static void EndLogicStep(GameplayState* state);
    // Publishes a logic step's time: the tracker line and the profiler's "LogicUpdate" plot.
    static void PublishLogicTime(float milliseconds);

    std::int32_t GetRequestedSlot() const { return m_requestedSlot; }
    std::int32_t GetShownSlot() const { return m_shownSlot; }
    std::int32_t GetCompositorCountdown() const { return m_compositorCountdown; }
    bool IsPaused() const { return m_paused; }
    const Vant::UtfString& GetPauseScreenName() const { return m_pauseScreenName; }
    const CampaignState* GetCampaignState() const { return m_campaignState.get(); }
    // The state's own copy, which the world's campaign service works on.
    CampaignState* GetCampaignState() { return m_campaignState.get(); }
    const Vant::UtfString& GetMissionName() const { return m_missionName; }
    const Vant::UserGameProfile* GetProfile() const { return m_profile; }
    const Vant::BenchmarkResults& GetBenchmarkResults() const { return m_benchmarkResults; }
    Vant::MemoryStream& GetScreenshotStream() { return m_screenshotStream; }
    PauseActionMapper& GetPauseActionMapper() { return m_pauseActionMapper; }
    // The mappers of the inventory and overlay menus, made by the in-game menu code.
    void SetInventoryActionMappers(Vant::SharedPtr<Vant::ActionMapper> inventory,
                                   Vant::SharedPtr<Vant::ActionMapper> overlay);
    bool HasGuiScene() const { return static_cast<bool>(m_guiScene); }
    // The step clock of the update; the process's by default.
    void SetStepClock(LogicStepClock& clock) { m_stepClock = &clock; }

protected:
    // The state's own subscription passes device changes to its GUI scene; the base's would pass
    // each a second time.
    void OnRenderingAccessAcquired() override;

private:
    struct Requests {
        Vant::Optional<MissionSaveRequest> save;
        Vant::Optional<MissionLoadRequest> load;
        bool restartMap = false;
        bool quitToMenu = false;
        bool nextMap = false;
        Vant::UtfString nextMapName;
        std::int32_t nextMapInt = 2;
        bool nextMapFlag = false;
    };

    void RegisterCommands();
    // A console call runs on the state's thread, before its next update.
    void QueueConsoleCall(std::function<void()> call);
    void RunConsoleCalls();
    void ProcessRequests();
    void RestartMap();
    void SwitchSlot();
    void ShowSlot(WorldSlot& slot, bool shown);
    void AttachCompositor();
    void WriteSlotDeltas(std::int64_t gameTime, std::int64_t realStep);
    template <class E> void PostOnFramework(const E& event);

    Vant::CmdHolder m_saveGameCmd;
    Vant::CmdHolder m_loadSaveCmd;
    Vant::CmdHolder m_restartMapCmd;
    Vant::CmdHolder m_convertSaveCmd;
    Vant::CmdHolder m_flowGraphCmd;
    Vant::CmdHolder m_dumpMapLayoutCmd;
    std::mutex m_requestLock;
    Requests m_requests;
    Vant::Vector<std::function<void()>> m_consoleCalls;
    WorldSlot m_slots[kWorldSlotCount];
    Vant::SharedPtr<Vant::AppState> m_benchmarkState;
    std::int32_t m_cursorId = -1;
    Vant::UtfString m_missionName;
    const Vant::UserGameProfile* m_profile = nullptr;
    Vant::UniquePtr<CampaignState> m_campaignState;
    GameplayServices* m_services;
    LogicStepClock* m_stepClock;
    bool m_platformOverlayActive = false;
    bool m_renderViewReady = false;
    bool m_paused = false;
    PauseActionMapper m_pauseActionMapper;
    Vant::SharedPtr<Vant::ActionMapper> m_inventoryActionMapper;
    Vant::SharedPtr<Vant::ActionMapper> m_inventoryOverlayActionMapper;
    Vant::Stopwatch m_logicTimer;
    std::int32_t m_requestedSlot = kNoSlot;
    std::int32_t m_shownSlot = kNoSlot;
    std::int32_t m_compositorCountdown = 0;
    Vant::UtfString m_pauseScreenName;
    bool m_pauseFlag = false;
    bool m_refreshTexts = false;
    Vant::BenchmarkResults m_benchmarkResults;
    Vant::MemoryStream m_screenshotStream;
};

// The four tasks of a world's gameplay-state system, in the order the executors look for them:
// "LogicUpdateStart", "LogicUpdateEnd", "sync_gui" and "sync_gui_pause"; the system's Init. `state`
// may be null (every task then does nothing but the logic time); `slot` is the system's own slot.
// The logic time is the world's the system is in when the task runs.
void AddGameplayStateTasks(Vant::System& system, GameplayState* state, int slot);

// Announces on the framework bus that the start-up resources are ready; the leave step of the
// state that loads them.
std::int32_t LeaveInitStartupResources(Vant::AppState& state);

} // namespace Marrowlance
