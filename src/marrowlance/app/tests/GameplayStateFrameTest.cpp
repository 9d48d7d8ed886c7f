#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/framework/PauseSoundSceneRequest.h"
#include "engine/vant/app/framework/ResumeSoundSceneRequest.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldExecutor.h"
#include "gameplay/vant/entity/GameplayComponentManagers.h"
#include "gameplay/vant/entity/component/LogicTimeDelta.h"
#include "marrowlance/app/AppEvents.h"
#include "marrowlance/app/GameplayServices.h"
#include "marrowlance/app/GameplayState.h"
#include "marrowlance/app/LogicStepClock.h"
#include "marrowlance/app/LogicTimeDeltaAccess.h"
#include "marrowlance/events/RefreshPauseMechRequest.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/LogicTime.h"
#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/user/UserGameProfile.h"

namespace GameplayStateFrameTest {

// The signed-in player's profile: a restart at the first mission starts the campaign anew for them.
const Vant::UserGameProfile* FrameProfile() {
    static const Vant::UserGameProfile* profile = [] {
        static Vant::UserGameProfile made("frame");
        made.SetUser(Vant::User("frame", Vant::ControllerId::NONE, "frame", {}));
        return &made;
    }();
    return profile;
}

using Marrowlance::GameplayState;
using Marrowlance::PauseMenuId;

// Records what the state asks of the engine and the game, in one trace.
struct RecordingServices final : Marrowlance::GameplayServices {
    bool AcquireRenderView(GameplayState&) override { return renderView; }
    void UpdatePlatform(float) override { trace.push_back("platform"); }
    bool IsPlatformOverlayActive() override { return overlay; }
    bool GetTimeWarpFactor(Vant::World&, float& factor) override {
        factor = warp;
        return hasWarp;
    }
    void SetSlotShown(std::int32_t slot, Vant::World*, bool shown) override {
        trace.push_back((shown ? "show " : "hide ") + std::to_string(slot));
    }
    bool IsSlotGuiBusy(std::int32_t slot) override { return busySlot == slot; }
    void RefreshSlotTexts(std::int32_t slot) override { trace.push_back("texts " + std::to_string(slot)); }
    void AttachCompositor(std::int32_t slot, Vant::World*, Vant::UtfStringView name) override {
        trace.push_back("compositor " + std::to_string(slot) + " " + std::string(name.data(), name.size()));
    }
    Vant::UtfString GetMenuScreen(PauseMenuId menu) override { return screens[static_cast<int>(menu)]; }
    void OpenMenuScreen(PauseMenuId menu, Vant::UtfStringView screen) override {
        screens[static_cast<int>(menu)] = Vant::UtfString(screen);
        trace.push_back("open " + std::string(screen.data(), screen.size()));
    }
    void CloseMenuScreens(PauseMenuId menu) override {
        screens[static_cast<int>(menu)].clear();
        trace.push_back("close " + std::to_string(static_cast<int>(menu)));
    }
    void LoadMap(GameplayState&) override { trace.push_back("load map"); }
    void GenerateMap(GameplayState&) override { trace.push_back("generate map"); }
    bool IsStreamingConnected() override { return streaming; }
    Vant::UtfString SaveMission(GameplayState&, const Marrowlance::CampaignId& id, Vant::UtfStringView name) override {
        trace.push_back("save " + std::string(id.ToString().c_str()) + " " + std::string(name.data(), name.size()) +
                        Posted());
        return Vant::UtfString();
    }
    void LoadOrCreateCampaignState(const Vant::UserGameProfile*, const Marrowlance::CampaignId& id,
                                   Vant::UtfStringView name, Marrowlance::CampaignState& out) override {
        trace.push_back("load " + std::string(id.ToString().c_str()) + " " + std::string(name.data(), name.size()) +
                        Posted());
        out.campaignName = id;
    }
    void ForgetMission(Vant::World*, Vant::UtfStringView mission) override {
        trace.push_back("forget " + std::string(mission.data(), mission.size()));
    }
    void GoToNextMap(GameplayState&, Vant::UtfStringView name, std::int32_t intArg, bool flagArg) override {
        trace.push_back("next " + std::string(name.data(), name.size()) + " " + std::to_string(intArg) +
                        (flagArg ? " true" : " false") + Posted());
    }
    void SyncSlotGui(std::int32_t slot, Vant::World*, float) override {
        trace.push_back("gui " + std::to_string(slot));
    }
    void ConvertBinarySaveToText(Vant::UtfStringView name) override {
        trace.push_back("convert '" + std::string(name.data(), name.size()) + "'");
    }
    // How many framework events were posted before the call.
    std::string Posted() const { return bus ? " @" + std::to_string(bus->GetPending().size()) : ""; }

    bool renderView = true;
    bool overlay = false;
    bool hasWarp = false;
    float warp = 1.0f;
    bool streaming = false;
    int busySlot = -1;
    Vant::UtfString screens[2];
    std::vector<std::string> trace;
    Vant::EventBus<Vant::FrameworkEventBusTraits>* bus = nullptr;
};

// Counts its runs and notes the world's update delta at each.
struct RecordingExecutor final : Vant::WorldExecutor {
    RecordingExecutor(std::string name, Vant::World* world, std::vector<std::string>& trace)
        : name(std::move(name)), world(world), trace(trace) {}
    void AddSystem(Vant::System*) override {}
    void AddSystemWithDependencies(Vant::System*, Vant::Vector<Vant::System*>) override {}
    void Execute(float dt) override {
        times.push_back(dt);
        if (Vant::LogicTimeDelta* delta = world ? Marrowlance::FindOrAddLogicTimeDelta(*world) : nullptr)
            deltas.push_back(delta->logic_dt);
        trace.push_back(name);
    }
    std::string name;
    Vant::World* world;
    std::vector<std::string>& trace;
    std::vector<float> times;
    std::vector<float> deltas;
};

std::size_t CountPending(Vant::World& world, Vant::EventTypeId type) {
    std::size_t count = 0;
    for (const Vant::PendingEvent& pending : world.GetEntityEventBus().GetSystemBus().GetPending())
        count += pending.typeId == type;
    return count;
}

// A world as world set-up leaves it, with the storage of its logic-time record.
struct TimedWorld : Vant::World {
    TimedWorld() { RegisterComponentManager<Vant::LogicTimeDelta>(nullptr); }
};

// A state over two worlds (slot 2 shares the gameplay world), each slot with its three executors.
struct Fixture {
    Fixture() : state(FrameProfile(), Campaign(), &services) {
        state.SetStepClock(clock);
        Vant::World* worlds[3] = {&gameplay, &inventory, &gameplay};
        const char* names[3] = {"0", "1", "2"};
        for (int i = 0; i < 3; ++i) {
            GameplayState::WorldSlot& slot = state.GetWorldSlot(i);
            slot.world = worlds[i];
            logic[i] = Make(std::string("logic ") + names[i], worlds[i]);
            paused[i] = Make(std::string("paused ") + names[i], worlds[i]);
            sync[i] = Make(std::string("sync ") + names[i], worlds[i]);
            slot.logicExecutor = logic[i];
            slot.pausedExecutor = paused[i];
            slot.synchronizeExecutor = sync[i];
        }
    }

    static Marrowlance::CampaignState Campaign() {
        Marrowlance::CampaignState campaign;
        campaign.campaignName = {"campaigns/c", 7};
        campaign.startup_mission_name = "m1";
        Marrowlance::MapUrl first("m1");
        first.SetMissionResource("m1");
        Marrowlance::MapUrl second("m2");
        second.SetMissionResource("m2");
        campaign.mission_state.AddMission(first);
        campaign.mission_state.AddMission(second);
        campaign.mission_state.SetCurrentMission("m1");
        return campaign;
    }

    Vant::SharedPtr<RecordingExecutor> Make(std::string name, Vant::World* world) {
        return Vant::MakeShared<RecordingExecutor>(Vant::GetAllocatorCore(), std::move(name), world, services.trace);
    }

    // One update of a steady 30 Hz frame.
    void Update() { state.OnUpdate(1.0f / 30.0f); }
    // The trace since the last call, then cleared.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(services.trace);
        return taken;
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const std::string& line : Take())
            if (line.rfind("show", 0) == 0 || line.rfind("hide", 0) == 0 || line.rfind("compositor", 0) == 0)
                shown.push_back(line);
        return shown;
    }

    TimedWorld gameplay, inventory;
    RecordingServices services;
    Marrowlance::LogicStepClock clock;
    GameplayState state;
    Vant::SharedPtr<RecordingExecutor> logic[3], paused[3], sync[3];
};

using Lines = std::vector<std::string>;

TEST(GameplayStateFrame, WithoutARenderViewNothingRuns) {
    Fixture f;
    f.services.renderView = false;
    f.state.PauseGame("", false, 3);
    f.Take();
    f.Update();
    EXPECT_TRUE(f.Take().empty()) << "no platform update, no step, no switch";
    EXPECT_EQ(f.state.GetRequestedSlot(), 2);
    EXPECT_EQ(f.clock.GetAccumulator(), 0);
}

TEST(GameplayStateFrame, TheFirstViewShowsTheGameplaySlotThenEachUpdateStepsAndSynchronisesIt) {
    Fixture f;
    f.state.GetWorldSlot(1).active = true; // as world set-up may leave it
    f.Update();
    EXPECT_EQ(f.Take(), (Lines{"hide 1", "show 0", "texts 0", "compositor 0 pbr_compositor", "platform", "logic 0",
                               "paused 1", "paused 2", "sync 0"}));
    f.Update();
    EXPECT_EQ(f.Take(), (Lines{"platform", "logic 0", "paused 1", "paused 2", "sync 0"})) << "the view is ready once";
    // The gameplay world's synchronisation sees the update's game time; afterwards slot 2 set it back.
    ASSERT_EQ(f.sync[0]->deltas.size(), 2u);
    EXPECT_FLOAT_EQ(f.sync[0]->deltas[1], 0.033333f);
    EXPECT_FLOAT_EQ(Marrowlance::FindOrAddLogicTimeDelta(f.gameplay)->logic_dt, 0.0f);
    EXPECT_FLOAT_EQ(Marrowlance::FindOrAddLogicTimeDelta(f.inventory)->logic_dt, 0.0f);
    EXPECT_FLOAT_EQ(f.sync[0]->times[1], 0.033333f) << "the synchronisation runs with the real step";
}

TEST(GameplayStateFrame, TheSpeedFactorSetsTheStepTimeAndTheDeltas) {
    struct Case {
        float warp;
        float stepSeconds;
        float syncSeconds;
    };
    const Case cases[] = {{0.0f, 0.0f, 0.033333f}, {0.25f, 0.008333f, 0.033333f}, {4.0f, 0.033333f, 0.008333f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warp);
        Fixture f;
        f.services.hasWarp = true;
        f.services.warp = c.warp;
        f.Update();
        ASSERT_GE(f.logic[0]->times.size(), 1u);
        for (float seconds : f.logic[0]->times)
            EXPECT_FLOAT_EQ(seconds, c.stepSeconds);
        EXPECT_FLOAT_EQ(f.sync[0]->deltas.back(), c.stepSeconds * static_cast<float>(f.logic[0]->times.size()));
        EXPECT_FLOAT_EQ(f.sync[0]->times.back(), c.syncSeconds);
    }
}

TEST(GameplayStateFrame, APauseSwitchesToThePauseSlotOnceNoShownGuiIsBusy) {
    Fixture f;
    f.Update();
    f.Take();
    f.services.busySlot = 0;
    EXPECT_FALSE(f.state.PauseGame("", false, 3));
    EXPECT_FALSE(f.state.GetPauseActionMapper().IsActive());
    EXPECT_EQ(f.Take(), (Lines{"open gui/menu/pause_menu", "open gui/menu/overlay"}));
    f.Update();
    EXPECT_EQ(f.state.GetRequestedSlot(), 2) << "a busy GUI holds the switch";
    EXPECT_FALSE(f.state.IsPaused());
    f.Take();

    f.services.busySlot = -1;
    f.Update();
    EXPECT_EQ(f.Shown(), (Lines{"hide 0", "show 2", "compositor 2 pbr_compositor"}));
    EXPECT_TRUE(f.state.IsPaused());
    EXPECT_EQ(f.state.GetRequestedSlot(), GameplayState::kNoSlot);
    EXPECT_EQ(f.state.GetShownSlot(), GameplayState::kNoSlot);
    EXPECT_EQ(CountPending(f.gameplay, Vant::EventTypeIdOf<Vant::PauseSoundSceneRequest>()), 1u);
    EXPECT_EQ(CountPending(f.inventory, Vant::EventTypeIdOf<Marrowlance::RefreshPauseMechRequest>()), 1u);

    // Paused: the gameplay world runs its menu tasks, the pause slot synchronises it with no time.
    f.Update();
    EXPECT_EQ(f.Take(), (Lines{"platform", "paused 0", "paused 1", "logic 2", "sync 2"}));
    EXPECT_FLOAT_EQ(f.sync[2]->deltas.back(), 0.0f);

    f.state.ResumeGame();
    f.Update();
    EXPECT_EQ(f.Shown(), (Lines{"hide 2", "show 0", "compositor 0 pbr_compositor"}));
    EXPECT_FALSE(f.state.IsPaused());
    EXPECT_TRUE(f.state.GetPauseActionMapper().IsActive());
    EXPECT_TRUE(f.services.screens[0].empty() && f.services.screens[1].empty()) << "the menus are closed";
    EXPECT_EQ(CountPending(f.gameplay, Vant::EventTypeIdOf<Vant::ResumeSoundSceneRequest>()), 1u);
}

TEST(GameplayStateFrame, AResumeInTheSameUpdateAsAPauseKeepsThePause) {
    Fixture f;
    f.Update();
    Marrowlance::SuspendEvent suspend;
    Marrowlance::ResumeEvent resume;
    f.state.OnSuspendEvent(suspend);
    f.state.OnResumeEvent(resume);
    f.Update();
    EXPECT_TRUE(f.state.IsPaused());
    EXPECT_TRUE(f.state.GetWorldSlot(2).active);
    f.state.OnResumeEvent(resume);
    f.Update();
    EXPECT_FALSE(f.state.IsPaused());
    EXPECT_TRUE(f.state.GetWorldSlot(0).active);
}

TEST(GameplayStateFrame, TheScreenNameAndSlotArgumentChooseTheSlot) {
    struct Case {
        const char* screen;
        std::int32_t slotArg;
        std::int32_t slot;
    };
    const Case cases[] = {{"", 3, 2},
                          {"", 1, 2},
                          {"gui/menu/pause_menu", 1, 2},
                          {"gui/menu/pause_menu_debug", 3, 1},
                          {"gui/menu/pause_menu_debug", 2, 2},
                          {"gui/hud/benchmark_results", 2, 2},
                          {"gui/menu/debug_menu", 3, 1},
                          // Not a slot: the switch drops it rather than reading past the slots.
                          {"gui/menu/debug_menu", 7, GameplayState::kNoSlot}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(c.slotArg));
        Fixture f;
        f.Update();
        EXPECT_TRUE(f.state.PauseGame(c.screen, true, c.slotArg));
        f.Update();
        if (c.slot == GameplayState::kNoSlot) {
            EXPECT_TRUE(f.state.GetWorldSlot(0).active);
            EXPECT_EQ(f.state.GetRequestedSlot(), GameplayState::kNoSlot);
            continue;
        }
        EXPECT_TRUE(f.state.GetWorldSlot(c.slot).active);
        EXPECT_FALSE(f.state.GetWorldSlot(0).active);
    }
}

TEST(GameplayStateFrame, AScreenAlreadyShownIsNotOpenedAgainAndTextsRefreshOnceAfterALanguageChange) {
    Fixture f;
    f.Update();
    f.state.PauseGame("gui/menu/research", false, 3);
    f.state.OnLanguageChanged();
    f.Update();
    f.Take();
    f.state.PauseGame("gui/menu/research", false, 3);
    EXPECT_EQ(f.Take(), Lines{}) << "both menus already show their screens";
    f.state.PauseGame("", false, 3);
    f.Update();
    const Lines lines = f.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "texts 2"), 0) << "refreshed by the first switch only";
}

TEST(GameplayStateFrame, ThePlatformOverlayPausesOnlyWhenItOpensOnARunningGame) {
    Fixture f;
    f.Update();
    f.services.overlay = true;
    f.Update();
    EXPECT_TRUE(f.state.IsPaused());
    f.state.ResumeGame();
    f.Update();
    ASSERT_FALSE(f.state.IsPaused());
    f.Update();
    EXPECT_FALSE(f.state.IsPaused()) << "an overlay that stays open does not pause again";
    f.services.overlay = false;
    f.Update();
    EXPECT_FALSE(f.state.IsPaused());
}

// What the action context does for a mapper on its stack: take the key, then settle the values.
void Press(Marrowlance::PauseActionMapper& mapper, std::int32_t key) {
    mapper.OnKey(key, true);
    mapper.ApplyInputs();
}

TEST(GameplayStateFrame, ThePauseActionOfAStepPausesAndTheDebugMenuNeedsItsPermission) {
    {
        Fixture f;
        f.Update();
        Press(f.state.GetPauseActionMapper(), 27);
        f.Update();
        EXPECT_TRUE(f.state.IsPaused());
        EXPECT_EQ(f.state.GetPauseScreenName(), Vant::UtfString("gui/menu/pause_menu"));
    }
    {
        Fixture f;
        f.Update();
        Press(f.state.GetPauseActionMapper(), 122);
        f.Update();
        EXPECT_FALSE(f.state.IsPaused()) << "neither the cheat nor the difficulty allows it";
    }
    {
        Marrowlance::CampaignState campaign = Fixture::Campaign();
        Marrowlance::DifficultyDef difficulty;
        difficulty.debug_menu = true;
        campaign.CopyDifficulty(difficulty);
        RecordingServices services;
        Marrowlance::LogicStepClock clock;
        GameplayState state(FrameProfile(), campaign, &services);
        state.SetStepClock(clock);
        state.OnUpdate(1.0f / 30.0f);
        Press(state.GetPauseActionMapper(), 122);
        state.OnUpdate(1.0f / 30.0f);
        EXPECT_EQ(state.GetPauseScreenName(), Vant::UtfString("gui/menu/debug_menu"));
        EXPECT_TRUE(state.IsPaused());
    }
}

// ---- Requests ----

struct BusFixture : Fixture {
    BusFixture() {
        state.GetEventNode().SetBus(&bus);
        services.bus = &bus;
        listener.SetBus(&bus);
        listener.Subscribe<Marrowlance::EnterGameplayStateRequest>(
            [this](Marrowlance::EnterGameplayStateRequest& request) { entered.push_back(request.m_campaignState); });
        listener.Subscribe<Marrowlance::EnterMenuStateRequest>(
            [this](Marrowlance::EnterMenuStateRequest&) { menus += 1; });
    }
    ~BusFixture() {
        listener.UnsubscribeAll();
        state.GetEventNode().UnsubscribeAll();
    }
    std::vector<Vant::EventTypeId> PendingTypes() {
        std::vector<Vant::EventTypeId> types;
        for (const Vant::PendingEvent& pending : bus.GetPending())
            types.push_back(pending.typeId);
        return types;
    }
    std::vector<std::string> Requests() {
        std::vector<std::string> lines;
        for (const std::string& line : Take())
            if (line.rfind("save", 0) == 0 || line.rfind("load", 0) == 0 || line.rfind("next", 0) == 0 ||
                line.rfind("forget", 0) == 0 || line.rfind("convert", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    Vant::EventBus<Vant::FrameworkEventBusTraits> bus;
    Vant::FrameworkEventNode listener;
    std::vector<Marrowlance::CampaignState> entered;
    int menus = 0;
};

TEST(GameplayStateFrame, RequestsRunInOrderAtTheNextUpdateAndALaterOneReplacesAnEarlier) {
    BusFixture f;
    f.state.RequestNextMap("m2", 5, true);
    f.state.RequestQuitToMenu();
    f.state.RequestRestartMap();
    f.state.RequestLoad({"campaigns/c", 9}, "first");
    f.state.RequestLoad({"campaigns/c", 9}, "second");
    f.state.RequestSave("one");
    f.state.RequestSave("two");
    EXPECT_TRUE(f.Requests().empty()) << "nothing before the update";
    f.Update();
    // Saved first, then loaded (posted), restarted (posted), quit (posted), and the next map last.
    EXPECT_EQ(f.Requests(), (Lines{"save campaigns/c@7 two @0", "load campaigns/c@9 second @0", "next m2 5 true @3"}));
    const auto enter = Vant::EventTypeIdOf<Marrowlance::EnterGameplayStateRequest>();
    const auto menu = Vant::EventTypeIdOf<Marrowlance::EnterMenuStateRequest>();
    EXPECT_EQ(f.PendingTypes(), (std::vector<Vant::EventTypeId>{enter, enter, menu}));
    f.bus.Update(0.0f);
    ASSERT_EQ(f.entered.size(), 2u);
    EXPECT_EQ(f.entered[0].campaignName.timestamp, 9u) << "the loaded campaign";
    EXPECT_EQ(f.menus, 1);
    f.Update();
    EXPECT_TRUE(f.Requests().empty()) << "each request is carried out once";
}

TEST(GameplayStateFrame, RestartOnTheStartupMissionStartsANewCampaignOnALaterOneSavesAndReplaysTheMap) {
    struct Case {
        const char* name;
        const char* current;
        const char* startup;
        bool newCampaign;
    };
    const Case cases[] = {{"startup mission", "m1", "m1", true},
                          {"no startup mission named", "m2", "", true},
                          {"later mission", "m2", "m1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Marrowlance::CampaignState campaign = Fixture::Campaign();
        campaign.startup_mission_name = c.startup;
        campaign.mission_state.SetCurrentMission(c.current);
        Marrowlance::MapUrl* current = campaign.mission_state.FindMission(c.current);
        current->save = true;
        current->save_path = "slot_a";
        current->status = static_cast<std::int32_t>(Marrowlance::MissionStatus::InProgress);
        RecordingServices services;
        Vant::EventBus<Vant::FrameworkEventBusTraits> bus;
        services.bus = &bus;
        Marrowlance::LogicStepClock clock;
        GameplayState state(FrameProfile(), campaign, &services);
        state.SetStepClock(clock);
        state.GetEventNode().SetBus(&bus);
        std::vector<Marrowlance::CampaignState> entered;
        Vant::FrameworkEventNode listener;
        listener.SetBus(&bus);
        listener.Subscribe<Marrowlance::EnterGameplayStateRequest>(
            [&entered](Marrowlance::EnterGameplayStateRequest& request) {
                entered.push_back(request.m_campaignState);
            });

        Vant::Console::GetOrCreateInstance()->ExecuteCommand("restart_map");
        state.OnUpdate(1.0f / 30.0f);
        bus.Update(0.0f);
        ASSERT_EQ(entered.size(), 1u);
        const Marrowlance::CampaignState& next = entered[0];
        const Marrowlance::MapUrl* mission = next.GetCurrentMission();
        ASSERT_NE(mission, nullptr);
        EXPECT_EQ(mission->mission_name, Vant::UtfString(c.current));
        EXPECT_EQ(next.campaignName.campaign_name, Vant::UtfString("campaigns/c"));
        Lines saves;
        for (const std::string& line : services.trace)
            if (line.rfind("save", 0) == 0 || line.rfind("forget", 0) == 0)
                saves.push_back(line);
        if (c.newCampaign) {
            EXPECT_NE(next.campaignName.timestamp, 7u) << "a new campaign id";
            EXPECT_FALSE(mission->save);
            EXPECT_TRUE(saves.empty());
        } else {
            EXPECT_EQ(next.campaignName.timestamp, 7u) << "the same campaign";
            EXPECT_EQ(saves, (Lines{"save campaigns/c@7 slot_a @0", "forget m2"}));
            EXPECT_FALSE(mission->save) << "the map is generated again";
            EXPECT_TRUE(mission->save_path.empty());
            EXPECT_EQ(mission->status, static_cast<std::int32_t>(Marrowlance::MissionStatus::None));
            EXPECT_EQ(next.mission_state.missions.size(), 2u);
        }
        listener.UnsubscribeAll();
        state.GetEventNode().UnsubscribeAll();
    }
}

TEST(GameplayStateFrame, ConsoleCommandsQueueRequestsAndRunTheirWorkOnTheStatesThread) {
    BusFixture f;
    Vant::Console* console = Vant::Console::GetOrCreateInstance();
    EXPECT_TRUE(console->ExecuteCommand("save_game"));
    EXPECT_TRUE(console->ExecuteCommand("load_save"));
    EXPECT_TRUE(console->ExecuteCommand("convert_binary_save_to_text"));
    EXPECT_TRUE(f.Requests().empty()) << "the conversion waits for the state's thread";
    f.Update();
    EXPECT_EQ(f.Requests(), (Lines{"convert ''"})) << "save and load without a name do nothing";
    EXPECT_TRUE(console->ExecuteCommand("save_game quick"));
    EXPECT_TRUE(console->ExecuteCommand("load_save quick"));
    EXPECT_TRUE(console->ExecuteCommand("show_flow_graph_screen"));
    f.Update();
    EXPECT_EQ(f.Requests(), (Lines{"save campaigns/c@7 quick @0", "load campaigns/c@7 quick @0"}));
    EXPECT_EQ(f.state.GetPauseScreenName(), Vant::UtfString("gui/menu/debug_flow_graph_menu"));
    EXPECT_TRUE(f.state.GetWorldSlot(1).active);
}

// Runs the framework-event calls queued for it when the test says, as the state's next step would.
struct SteppedState final : GameplayState {
    using GameplayState::GameplayState;
    void RunQueuedCalls() { RunPendingCalls(); }
};

TEST(GameplayStateFrame, FrameworkRequestsReachTheStateOnItsOwnThreadAndActAtTheNextUpdate) {
    RecordingServices services;
    Vant::EventBus<Vant::FrameworkEventBusTraits> bus;
    Marrowlance::LogicStepClock clock;
    SteppedState state(nullptr, Fixture::Campaign(), &services);
    state.SetStepClock(clock);
    state.GetEventNode().SetBus(&bus);
    ASSERT_EQ(state.OnEnter(), 0);
    state.OnUpdate(1.0f / 30.0f);
    services.trace.clear();

    bus.Send(Marrowlance::LoadGameStateRequest{{"campaigns/c", 3}, "auto"});
    bus.Send(Marrowlance::SaveCurrentCampaignRequest{"manual"});
    const Marrowlance::GoToNextMapRequest next{"m2", 4, false};
    bus.Post<Marrowlance::GoToNextMapRequest>({}, &next, 1);
    Marrowlance::BenchmarkEndEvent end;
    bus.Post<Marrowlance::BenchmarkEndEvent>({}, &end, 1);
    bus.Update(0.0f);
    EXPECT_EQ(state.GetRequestedSlot(), GameplayState::kNoSlot) << "nothing runs on the sending thread";
    state.RunQueuedCalls();
    EXPECT_EQ(state.GetRequestedSlot(), 2) << "the benchmark results show over the frozen game";
    EXPECT_EQ(state.GetPauseScreenName(), Vant::UtfString("gui/hud/benchmark_results"));
    state.OnUpdate(1.0f / 30.0f);
    Lines requests;
    for (const std::string& line : services.trace)
        if (line.rfind("save", 0) == 0 || line.rfind("load", 0) == 0 || line.rfind("next", 0) == 0)
            requests.push_back(line);
    EXPECT_EQ(requests, (Lines{"save campaigns/c@7 manual", "load campaigns/c@3 auto", "next m2 4 false"}));
    EXPECT_TRUE(state.IsPaused());
    state.GetEventNode().UnsubscribeAll();
}

TEST(GameplayStateFrame, EnteringLoadsASavedMapAndOnlyThenChecksStreaming) {
    struct Case {
        bool saved;
        bool streaming;
        bool connected;
        const char* map;
        bool popup;
    };
    const Case cases[] = {{false, true, false, "generate map", false},
                          {true, false, false, "load map", false},
                          {true, true, true, "load map", false},
                          {true, true, false, "load map", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + (c.streaming ? " streaming" : "") + (c.connected ? " connected" : ""));
        Marrowlance::CampaignState campaign = Fixture::Campaign();
        campaign.with_streaming = c.streaming;
        campaign.mission_state.FindMission("m1")->save = c.saved;
        RecordingServices services;
        services.streaming = c.connected;
        GameplayState state(FrameProfile(), campaign, &services);
        EXPECT_EQ(state.OnEnter(), 0);
        EXPECT_EQ(std::count(services.trace.begin(), services.trace.end(), c.map), 1);
        EXPECT_EQ(state.GetRequestedSlot(), c.popup ? 1 : GameplayState::kNoSlot);
        if (c.popup) {
            EXPECT_EQ(state.GetPauseScreenName(), Vant::UtfString("gui/popup/popup_streaming"));
        }
        state.GetEventNode().UnsubscribeAll();
    }
}

TEST(GameplayStateFrame, TheLogicStepTaskAdvancesTheWorldsLogicTimeByWholeSteps) {
    TimedWorld world;
    const std::uint64_t before = Vant::GetLogicTime();
    for (int i = 0; i < 3; ++i)
        GameplayState::StartLogicStep(nullptr, world, 33333.0f * 0.000001f);
    Vant::LogicTimeDelta* delta = Marrowlance::FindOrAddLogicTimeDelta(world);
    ASSERT_NE(delta, nullptr);
    EXPECT_EQ(delta->logic_time, 99999) << "no microsecond lost per step";
    EXPECT_EQ(Vant::GetLogicTime(), 99999u);
    EXPECT_EQ(Marrowlance::FindOrAddLogicTimeDelta(world), delta) << "one record per world";
    EXPECT_EQ(world.GetEntityCount(), 1);

    // A world that cannot hold the record gets none, keeps no stray entity, and its clock waits.
    Vant::World bare;
    Vant::SetLogicTime(5);
    GameplayState::StartLogicStep(nullptr, bare, 0.033333f);
    EXPECT_EQ(Marrowlance::FindOrAddLogicTimeDelta(bare), nullptr);
    EXPECT_EQ(bare.GetEntityCount(), 0);
    EXPECT_EQ(Vant::GetLogicTime(), 5u);
    Vant::SetLogicTime(before);
}

TEST(GameplayStateFrame, TheSystemsTasksStepTheWorldsClockAndSynchroniseTheGuiOfTheirSlot) {
    Fixture f;
    Vant::System system;
    system.SetWorld(&f.inventory);
    Marrowlance::AddGameplayStateTasks(system, &f.state, 1);
    const char* names[] = {"LogicUpdateStart", "LogicUpdateEnd", "sync_gui", "sync_gui_pause"};
    ASSERT_EQ(system.GetSubSystems().size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(system.GetSubSystems()[i]->GetTaskName(), names[i]);

    const std::uint64_t before = Vant::GetLogicTime();
    system.FindSubSystem("LogicUpdateStart", false)->Update(0.008333f);
    system.FindSubSystem("LogicUpdateEnd", false)->Update(0.008333f);
    EXPECT_EQ(Marrowlance::FindOrAddLogicTimeDelta(f.inventory)->logic_time, 8333);
    Vant::SetLogicTime(before);

    system.FindSubSystem("sync_gui", false)->Update(0.01f);
    EXPECT_TRUE(f.Take().empty()) << "no GUI is synchronised before the view is ready";
    f.Update();
    f.Take();
    system.FindSubSystem("sync_gui", false)->Update(0.01f);
    system.FindSubSystem("sync_gui_pause", false)->Update(0.01f);
    EXPECT_EQ(f.Take(), (Lines{"gui 1", "gui 2"}));

    Vant::System stateless;
    stateless.SetWorld(&f.gameplay);
    Marrowlance::AddGameplayStateTasks(stateless, nullptr, 0);
    for (const char* name : names)
        stateless.FindSubSystem(name, false)->Update(0.033333f);
    EXPECT_EQ(Marrowlance::FindOrAddLogicTimeDelta(f.gameplay)->logic_time, 33333) << "the clock runs without a state";
    Vant::SetLogicTime(before);
}

} // namespace GameplayStateFrameTest
