#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/vant/app/framework/InitResourcesState.h"
#include "engine/vant/app/framework/SaveEvents.h"
#include "engine/vant/app/framework/SignInEndedEvent.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "marrowlance/app/AppEvents.h"
#include "marrowlance/app/CampaignState.h"
#include "marrowlance/app/ControllerServices.h"
#include "marrowlance/app/ControllerState.h"
#include "marrowlance/app/GameplayConfigVariables.h"
#include "marrowlance/app/MarrowlanceApp.h"
#include "marrowlance/app/StartupStates.h"
#include "marrowlance/events/MainResourcesInitializedEvent.h"
#include "marrowlance/events/StartupResourcesInitializedEvent.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/event/EventHandlerContainerPolicyGlobal.h"
#include "vuz/vant/user/UserGameProfile.h"

namespace ControllerStateTest {

using Marrowlance::AppMode;
using Vant::AppState;
using Vant::SharedPtr;
using Vant::UtfString;
using Vant::UtfStringView;

// A state the services make: it only has a name and a run state the test moves.
class NamedState final : public AppState {
public:
    explicit NamedState(std::string name) : m_name(std::move(name)) {}
    const char* GetTypeName() const override { return m_name.c_str(); }
    Vant::TypeHash GetTypeHash() const override { return Vant::TypeHash(); }

private:
    std::string m_name;
};

// Records what the controller asks for, as lines in order; states it makes are NamedStates.
// The profile a sign-in leaves: one PlayerInfo for the local user.
const Vant::UserGameProfile* SignedInProfile() {
    static const Vant::UserGameProfile* profile = [] {
        static Vant::UserGameProfile made("tester");
        made.SetUser(Vant::User("tester", Vant::ControllerId::NONE, "tester", {}));
        return &made;
    }();
    return profile;
}

class RecordingServices final : public Marrowlance::ControllerServices {
public:
    SharedPtr<AppState> Make(const std::string& name) {
        auto state = Vant::MakeShared<NamedState>(Vant::GetAllocatorCore(), name);
        made.push_back(state);
        return state;
    }
    void Add(std::string line) {
        std::lock_guard<std::mutex> guard(lock);
        lines.push_back(std::move(line));
    }
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> guard(lock);
        return lines;
    }
    void ClearLines() {
        std::lock_guard<std::mutex> guard(lock);
        lines.clear();
    }
    // The last state made under that name; null when none.
    int Count(const std::string& name) const {
        int count = 0;
        for (const auto& state : made)
            count += name == state->GetTypeName();
        return count;
    }
    SharedPtr<AppState> Last(const std::string& name) const {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (name == (*it)->GetTypeName())
                return *it;
        return nullptr;
    }

    void PushState(SharedPtr<AppState> state) override { Add(std::string("push ") + state->GetTypeName()); }
    void LeaveState(SharedPtr<AppState> state) override {
        Add(std::string("leave ") + state->GetTypeName());
        // A real leave returns once the state has run its leave and ended.
        if (endOnLeave)
            state->SetRunState(AppState::kLeaving);
    }
    SharedPtr<AppState> CreateInitStartupResourcesState(Vant::Vector<Vant::InitResourcesLocation> list) override {
        std::string line = "groups";
        for (const auto& entry : list)
            line += std::string(" ") + entry.name.c_str() + ":" + entry.packsSubfolder.c_str() + ":" +
                    std::to_string(entry.kind);
        Add(line);
        return Make("InitStartupResourcesState");
    }
    SharedPtr<AppState> CreateInitMainResourcesState(Vant::Vector<Vant::InitResourcesLocation> list) override {
        std::string line = "groups";
        for (const auto& entry : list)
            line += std::string(" ") + entry.name.c_str() + ":" + entry.packsSubfolder.c_str() + ":" +
                    std::to_string(entry.kind);
        Add(line);
        return Make("InitMainResourcesState");
    }
    SharedPtr<AppState> CreateStartupLogosState(UtfStringView gui) override {
        Add(std::string("logos ") + UtfString(gui).c_str());
        return Make("StartupLogosState");
    }
    SharedPtr<AppState> CreateSignInState() override { return Make("SignInState"); }
    SharedPtr<AppState> CreateLoadingState(UtfStringView) override { return Make("LoadingState"); }
    SharedPtr<AppState> CreateMenuState(const Vant::UserGameProfile*) override { return Make("MenuState"); }
    SharedPtr<AppState> CreateGameplayState(const Vant::UserGameProfile*, const Marrowlance::CampaignState& campaign,
                                            SharedPtr<AppState>& loadingScreen) override {
        Add(std::string("gameplay ") + campaign.campaignName.campaign_name.c_str() + " " +
            campaign.mission_state.current_mission.c_str());
        lastCampaign = campaign;
        if (ownLoadingScreen)
            loadingScreen = Make("GameplayLoadingState");
        return Make("GameplayState");
    }
    void PostInitialize() override { Add("post-init"); }
    bool GetGuiDefinitionMaterials(UtfStringView name, Vant::Vector<UtfString>& materials) override {
        Add(std::string("gui ") + UtfString(name).c_str());
        materials.push_back(UtfString("gui/logo_a"));
        materials.push_back(UtfString("gui/logo_b"));
        return true;
    }
    void RequestMaterial(UtfStringView name) override { Add(std::string("material ") + UtfString(name).c_str()); }
    void InitGui() override { Add("init-gui"); }
    bool HasLocalizationDictionary() override { return ++dictionaryPolls > dictionaryAfterPolls; }
    void PreloadLoadingScreen() override { Add("preload-loading"); }
    bool ReadTextFile(UtfStringView path, UtfString& text) override {
        ++precacheReads;
        Add(std::string("read ") + UtfString(path).c_str());
        text = UtfString(precacheText.c_str());
        return true;
    }
    bool PrecacheBlueprint(UtfStringView name) override {
        Add(std::string("precache ") + UtfString(name).c_str());
        return true;
    }
    bool MissionDefExists(UtfStringView name) override {
        Add(std::string("mission? ") + UtfString(name).c_str());
        return missionExists;
    }
    bool CreateCampaignState(const Vant::UserGameProfile* profile, UtfStringView campaign, UtfStringView mission,
                             Marrowlance::CampaignState& out) override {
        return Marrowlance::CreateCampaignState(profile, campaign, mission, out);
    }
    // A stored game is a new campaign of the run's name, mission named the same.
    bool LoadOrCreateCampaignState(const Vant::UserGameProfile* profile, const Marrowlance::CampaignId& id,
                                   UtfStringView save, Marrowlance::CampaignState& out) override {
        Add(std::string("load ") + id.ToString().c_str() + " " + UtfString(save).c_str());
        return savesLoad && Marrowlance::CreateCampaignState(profile, id.campaign_name, id.campaign_name, out);
    }
    const Vant::UserGameProfile* GetCurrentUserProfile() override { return SignedInProfile(); }
    void AddListeners(Marrowlance::ControllerState&) override { Add("listen"); }
    void RemoveListeners(Marrowlance::ControllerState&) override { Add("unlisten"); }
    bool SignInPairsControllers() override { return pairsControllers; }
    Vant::Vector<Marrowlance::SignInUserEntry> GetSignInUsers() override { return users; }
    void UpdateSignInUser(const Marrowlance::SignInUserEntry& user) override { updatedUsers.push_back(user); }
    Vant::Vector<Vant::ControllerId> GetInputControllerIds() override { return devices; }
    void SetCurrentUser(const Marrowlance::SignInUserEntry& user) override { currentUsers.push_back(user); }

    std::mutex lock;
    std::vector<std::string> lines;
    std::vector<SharedPtr<AppState>> made;
    std::atomic<int> dictionaryPolls{0};
    int dictionaryAfterPolls = 0;
    int precacheReads = 0;
    std::string precacheText;
    bool missionExists = true;
    bool savesLoad = true;
    Marrowlance::CampaignState lastCampaign;
    bool ownLoadingScreen = false;
    bool endOnLeave = true;
    bool pairsControllers = true;
    Vant::Vector<Marrowlance::SignInUserEntry> users;
    Vant::Vector<Vant::ControllerId> devices;
    std::vector<Marrowlance::SignInUserEntry> updatedUsers;
    std::vector<Marrowlance::SignInUserEntry> currentUsers;
};

// The controller stepped on the test's thread by the machine's update.
class SteppedController final : public Marrowlance::ControllerState {
public:
    explicit SteppedController(Marrowlance::ControllerServices& services) : ControllerState(services) {
        SetMainThread(true);
    }
};

struct Settings {
    const char* appMode = "game";
    const char* mission = "";
    bool skipLogos = false;
};

// A controller entered into a machine, with the settings applied for the case and restored after.
class Fixture {
public:
    explicit Fixture(const Settings& settings = Settings()) {
        auto& variables = Marrowlance::GetGameplayConfigVariables();
        variables.appMode.Set(UtfString(settings.appMode));
        variables.mission.Set(UtfString(settings.mission));
        variables.skipStartupLogos.Set(settings.skipLogos);
        controller = Vant::MakeShared<SteppedController>(Vant::GetAllocatorCore(), services);
        msm.Push(controller);
        Settle();
    }
    ~Fixture() {
        msm.Shutdown();
        auto& variables = Marrowlance::GetGameplayConfigVariables();
        variables.appMode.ResetToDefault();
        variables.mission.ResetToDefault();
        variables.skipStartupLogos.ResetToDefault();
    }

    // Enough machine updates for posted messages, and those their handlers post, to be handled.
    void Settle(float dt = 0.0f) {
        for (int i = 0; i < 6; ++i)
            msm.Update(dt);
    }
    template <class E> void Deliver(const E& event) {
        msm.GetEventBus().Post<E>({}, &event, 1);
        Settle();
    }
    // What happened since the last call, without the lines the test does not look at.
    std::vector<std::string> Take() {
        std::vector<std::string> kept;
        for (const std::string& line : services.Lines())
            if (line.rfind("material", 0) != 0 && line.rfind("gui", 0) != 0)
                kept.push_back(line);
        services.ClearLines();
        return kept;
    }
    // Runs the start-up up to the loading screen: resources, logos, sign-in, in the usual order.
    void StartUpToSignIn() {
        Deliver(Marrowlance::StartupResourcesInitializedEvent{});
        Deliver(Marrowlance::StartupLogosFinishedEvent{});
        Deliver(Vant::SignInEndedEvent{UtfString("user_1")});
    }

    RecordingServices services;
    Vant::AppMsm msm;
    SharedPtr<SteppedController> controller;
};

using Lines = std::vector<std::string>;

TEST(ControllerState, AppModeIsMatchedAsAWholeWord) {
    const struct {
        const char* text;
        AppMode mode;
    } cases[] = {
        {"menu", AppMode::Menu},
        {"game", AppMode::Game},
        {"benchmark", AppMode::Benchmark},
        {"autoplay", AppMode::Autoplay},
        {"Game", AppMode::Game},
        {"MENU", AppMode::Game},
        {"", AppMode::Game},
        {"menus", AppMode::Game},
        {"autoplay ", AppMode::Game},
        {"bench", AppMode::Game},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Marrowlance::ParseAppMode(c.text), c.mode) << '"' << c.text << '"';
    EXPECT_EQ(Marrowlance::GetGameplayConfigVariables().appMode.GetDefault(), UtfString("game"));
}

TEST(ControllerState, EntryMountsTheStartupGroupsAndTheirEventRunsTheStartup) {
    Fixture f;
    EXPECT_EQ(f.Take(), (Lines{"groups data_engine:engine:0 data_startup:startup:0", "push InitStartupResourcesState",
                               "listen"}));
    f.services.dictionaryAfterPolls = 2;
    f.Deliver(Marrowlance::StartupResourcesInitializedEvent{});
    EXPECT_EQ(f.Take(), (Lines{"post-init", "init-gui", "logos gui/startup_logos", "push StartupLogosState",
                               "preload-loading", "groups data::0", "push InitMainResourcesState"}));
    EXPECT_EQ(f.services.dictionaryPolls.load(), 3) << "the logos wait for the dictionary";
}

TEST(ControllerState, StartupLogosMaterialsAreRequestedBeforeTheGuiStarts) {
    Fixture f;
    f.services.ClearLines();
    f.Deliver(Marrowlance::StartupResourcesInitializedEvent{});
    const Lines lines = f.services.Lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "gui gui/startup_logos");
    EXPECT_EQ(lines[2], "material gui/logo_a");
    EXPECT_EQ(lines[3], "material gui/logo_b");
    EXPECT_EQ(lines[4], "init-gui");
}

// The orders in which logos, main resources and sign-in may come: the first main state is entered
// once all three are there, whichever came last.
TEST(ControllerState, TheFirstStateWaitsForResourcesLogosAndUser) {
    struct Case {
        const char* name;
        bool skipLogos;
        std::vector<std::string> steps; // "res", "main", "logos", "user"
        Lines after;                    // lines of the last step
    };
    const Case cases[] = {
        {"logos, user, then main resources",
         false,
         {"res", "logos", "user", "main"},
         {"read scripts/precache/blueprints.dat", "push LoadingState", "leave LoadingState", "push MenuState"}},
        {"main resources before the logos end",
         false,
         {"res", "main", "logos", "user"},
         {"leave SignInState", "push LoadingState", "read scripts/precache/blueprints.dat", "push LoadingState",
          "leave LoadingState", "push MenuState"}},
        {"skipped logos: main resources end them",
         true,
         {"res", "main", "user"},
         {"leave SignInState", "push LoadingState", "read scripts/precache/blueprints.dat", "push LoadingState",
          "leave LoadingState", "push MenuState"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        settings.skipLogos = c.skipLogos;
        Fixture f(settings);
        Lines last;
        for (const std::string& step : c.steps) {
            f.Take();
            if (step == "res")
                f.Deliver(Marrowlance::StartupResourcesInitializedEvent{});
            else if (step == "main")
                f.Deliver(Marrowlance::MainResourcesInitializedEvent{});
            else if (step == "logos")
                f.Deliver(Marrowlance::StartupLogosFinishedEvent{});
            else
                f.Deliver(Vant::SignInEndedEvent{UtfString("user_1")});
            last = f.Take();
            if (step == "main" && c.skipLogos) {
                EXPECT_EQ(last, (Lines{"leave StartupLogosState", "push SignInState"}))
                    << "left, and the end of the logos announced";
            }
        }
        EXPECT_EQ(last, c.after);
        EXPECT_TRUE(f.controller->IsPrecacheDone());
        EXPECT_EQ(f.services.Last("MenuState"), f.controller->GetCurrentMainState());
    }
}

TEST(ControllerState, ASignInBeforeTheMainResourcesLeavesTheLoadingScreenUp) {
    Fixture f;
    f.StartUpToSignIn();
    const SharedPtr<AppState> loading = f.services.Last("LoadingState");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(f.controller->GetCurrentMainState(), loading);
    EXPECT_EQ(f.services.Last("MenuState"), nullptr);
    EXPECT_EQ(f.services.precacheReads, 0);
    f.Take();
    f.Deliver(Marrowlance::MainResourcesInitializedEvent{});
    EXPECT_NE(f.services.Last("MenuState"), nullptr);
}

TEST(ControllerState, TheLogosEndAnnouncedTwiceSignsInOnce) {
    Settings settings;
    settings.skipLogos = true;
    Fixture f(settings);
    f.Deliver(Marrowlance::StartupResourcesInitializedEvent{});
    // The logos end by themselves while the main resources make the controller skip them.
    const Marrowlance::MainResourcesInitializedEvent ready;
    const Marrowlance::StartupLogosFinishedEvent ended;
    f.msm.GetEventBus().Post<Marrowlance::MainResourcesInitializedEvent>({}, &ready, 1);
    f.msm.GetEventBus().Post<Marrowlance::StartupLogosFinishedEvent>({}, &ended, 1);
    f.Settle();
    EXPECT_EQ(f.services.Count("SignInState"), 1);
}

TEST(ControllerState, TheFirstStateFollowsTheModeAndMission) {
    struct Case {
        Settings settings;
        bool missionExists;
        Lines lines; // after the main resources, without the precache
    };
    const Case cases[] = {
        {{"menu", "sandbox", false}, true, {"push LoadingState", "leave LoadingState", "push MenuState"}},
        {{"game", "", false}, true, {"push LoadingState", "leave LoadingState", "push MenuState"}},
        {{"Game", "", false}, true, {"push LoadingState", "leave LoadingState", "push MenuState"}},
        {{"game", "sandbox", false},
         true,
         {"mission? missions/sandbox.mission", "gameplay campaigns/sandbox.campaign sandbox", "push LoadingState",
          "leave LoadingState", "push GameplayState"}},
        {{"benchmark", "night", false},
         true,
         {"mission? missions/night.mission", "gameplay campaigns/night.campaign night", "push LoadingState",
          "leave LoadingState", "push GameplayState"}},
        {{"game", "lost", false},
         false,
         {"mission? missions/lost.mission", "push LoadingState", "leave LoadingState", "push MenuState"}},
        {{"autoplay", "sandbox", false}, true, {}},
        // No mission to make a campaign of: the menu rather than a request nobody can serve.
        {{"benchmark", "", false}, true, {"push LoadingState", "leave LoadingState", "push MenuState"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings.appMode) + " / " + c.settings.mission);
        Fixture f(c.settings);
        f.services.missionExists = c.missionExists;
        f.StartUpToSignIn();
        f.Take();
        testing::internal::CaptureStdout();
        f.Deliver(Marrowlance::MainResourcesInitializedEvent{});
        const std::string output = testing::internal::GetCapturedStdout();
        Lines lines = f.Take();
        ASSERT_GE(lines.size(), 1u);
        EXPECT_EQ(lines.front(), "read scripts/precache/blueprints.dat");
        lines.erase(lines.begin());
        EXPECT_EQ(lines, c.lines);
        if (!c.missionExists) {
            EXPECT_NE(output.find("ERROR: failed to enter GameplayState, because requested mission: "
                                  "`missions/lost.mission` does NOT exist!"),
                      std::string::npos)
                << output;
            EXPECT_EQ(f.services.Last("GameplayState"), nullptr);
        }
        if (std::string(c.settings.appMode) == "autoplay") {
            EXPECT_EQ(f.controller->GetCurrentMainState(), f.services.Last("LoadingState")) << "stays on loading";
        }
    }
}

TEST(ControllerState, AContinuedSaveIsEnteredWithoutItsMissionDefinition) {
    Fixture f;
    f.StartUpToSignIn();
    Marrowlance::EnterGameplayStateRequest request;
    Marrowlance::MapsState& maps = request.m_campaignState.mission_state;
    maps.missions.emplace_back(UtfStringView("m1"));
    maps.missions.back().resource_name = "missions/m1.mission";
    maps.missions.emplace_back(UtfStringView("m2"));
    maps.missions.back().resource_name = "saves/m2";
    maps.missions.back().save = true;
    maps.current_mission = "m2";
    f.services.missionExists = false;
    f.Take();
    f.Deliver(request);
    EXPECT_EQ(f.Take(), (Lines{"gameplay  m2", "push LoadingState", "leave LoadingState", "push GameplayState"}));

    // A current mission that its campaign does not list cannot be entered: the menu opens.
    Marrowlance::EnterGameplayStateRequest unlisted;
    unlisted.m_campaignState.mission_state.current_mission = "m9";
    testing::internal::CaptureStdout();
    f.Deliver(unlisted);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("`m9` is not in the campaign's mission list"), std::string::npos) << output;
    const Lines lines = f.Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "push MenuState");
}

TEST(ControllerState, ASwitchShowsTheLoadingScreenUntilTheNextStateRuns) {
    Fixture f;
    f.services.ownLoadingScreen = true;
    f.StartUpToSignIn();
    f.Deliver(Marrowlance::MainResourcesInitializedEvent{});
    // The menu replaces the start-up loading screen.
    const SharedPtr<AppState> menu = f.services.Last("MenuState");
    ASSERT_EQ(f.controller->GetCurrentMainState(), menu);
    EXPECT_EQ(f.controller->GetPendingMainState(), nullptr);
    ASSERT_NE(f.controller->GetLoadingScreen(), nullptr);
    f.Take();
    f.Settle();
    EXPECT_EQ(f.Take(), Lines{}) << "the menu has not run yet: the loading screen stays";
    menu->SetRunState(AppState::kRunning);
    f.Settle();
    EXPECT_EQ(f.Take(), (Lines{"leave LoadingState"}));
    EXPECT_EQ(f.controller->GetLoadingScreen(), nullptr);
}

TEST(ControllerState, APendingStateWaitsForTheCurrentOneToEnd) {
    Fixture f;
    f.services.ownLoadingScreen = true;
    f.StartUpToSignIn();
    f.Deliver(Marrowlance::MainResourcesInitializedEvent{});
    SharedPtr<AppState> menu = f.services.Last("MenuState");
    menu->SetRunState(AppState::kRunning);
    f.Settle();
    f.Take();

    Marrowlance::EnterGameplayStateRequest request;
    ASSERT_TRUE(
        Marrowlance::CreateCampaignState(SignedInProfile(), "campaigns/x.campaign", "x", request.m_campaignState));
    f.services.endOnLeave = false;
    f.Deliver(request);
    EXPECT_EQ(f.Take(), (Lines{"mission? missions/x.mission", "gameplay campaigns/x.campaign x",
                               "push GameplayLoadingState", "leave MenuState"}));
    EXPECT_EQ(f.controller->GetPendingMainState(), f.services.Last("GameplayState"));
    EXPECT_EQ(f.controller->GetCurrentMainState(), menu) << "the menu is still leaving";
    menu->SetRunState(AppState::kLeaving);
    f.Settle();
    EXPECT_EQ(f.Take(), (Lines{"push GameplayState"}));
    const SharedPtr<AppState> game = f.services.Last("GameplayState");
    EXPECT_EQ(f.controller->GetCurrentMainState(), game);
    EXPECT_EQ(f.controller->GetLoadingScreen(), f.services.Last("GameplayLoadingState"));
    game->SetRunState(AppState::kRunning);
    f.Settle();
    EXPECT_EQ(f.Take(), (Lines{"leave GameplayLoadingState"}));
}

TEST(ControllerState, ALostUserSignsInAgainWithoutASecondPrecache) {
    Fixture f;
    f.StartUpToSignIn();
    f.Deliver(Marrowlance::MainResourcesInitializedEvent{});
    f.services.Last("MenuState")->SetRunState(AppState::kRunning);
    f.Settle();
    ASSERT_EQ(f.services.precacheReads, 1);

    // Another user's notification, and other kinds, change nothing.
    f.controller->OnUserStatusChanged("user_2", 1);
    f.controller->OnUserStatusChanged("user_1", 0);
    f.Settle();
    EXPECT_EQ(f.services.Count("SignInState"), 1) << "no second sign-in";
    f.Take();

    f.controller->OnUserStatusChanged("user_1", 1);
    f.Settle();
    const SharedPtr<AppState> signIn = f.services.Last("SignInState");
    EXPECT_EQ(f.controller->GetCurrentMainState(), signIn);
    EXPECT_EQ(f.Take(), (Lines{"push LoadingState", "leave MenuState", "push SignInState"}));

    f.Deliver(Vant::SignInEndedEvent{UtfString("user_3")});
    EXPECT_EQ(f.services.precacheReads, 1);
    EXPECT_EQ(f.controller->GetCurrentMainState(), f.services.Last("MenuState"));
    const Lines lines = f.Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "leave SignInState");
    EXPECT_EQ(lines.back(), "push MenuState");
}

TEST(ControllerState, ThePrecacheListIsReadOnceLineByLine) {
    Fixture f;
    f.services.precacheText = "units/a\r\nunits/b\n\nunits/c\runits/d";
    f.StartUpToSignIn();
    f.Take();
    f.Deliver(Marrowlance::MainResourcesInitializedEvent{});
    Lines precached;
    for (const std::string& line : f.Take())
        if (line.rfind("precache ", 0) == 0)
            precached.push_back(line);
    EXPECT_EQ(precached, (Lines{"precache units/a", "precache units/b", "precache units/c", "precache units/d"}));
}

TEST(ControllerState, TheSingleUserGetsTheConnectedControllers) {
    const Vant::ControllerId pad{Vant::ControllerType::PAD, 7};
    const Vant::ControllerId keyboard{Vant::ControllerType::KEYBOARD, 0};
    struct Case {
        const char* name;
        const char* mode;
        bool pairs;
        int users;
        std::vector<Vant::ControllerId> owned;
        std::size_t updates;
    };
    const Case cases[] = {
        {"a device the user lacks", "game", false, 1, {keyboard}, 1},
        {"every device owned, in another order", "game", false, 1, {pad, keyboard}, 0},
        {"the service pairs them itself", "game", true, 1, {}, 0},
        {"two users", "game", false, 2, {}, 0},
        {"benchmark runs without", "benchmark", false, 1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        settings.appMode = c.mode;
        Fixture f(settings);
        f.services.pairsControllers = c.pairs;
        f.services.devices = {keyboard, pad};
        for (int i = 0; i < c.users; ++i) {
            Marrowlance::SignInUserEntry user;
            user.id = UtfString::Format("id_%d", i);
            user.name = "someone";
            user.controllers.assign(c.owned.begin(), c.owned.end());
            f.services.users.push_back(user);
        }
        f.Settle(0.1f);
        EXPECT_TRUE(f.services.updatedUsers.empty()) << "not before a second has passed";
        f.Settle(0.2f);
        ASSERT_EQ(f.services.updatedUsers.size(), c.updates);
        if (c.updates) {
            const auto& user = f.services.updatedUsers[0];
            EXPECT_EQ(user.name, UtfString("id_0"));
            ASSERT_EQ(user.controllers.size(), 2u);
            EXPECT_EQ(user.controllers[0], keyboard);
            EXPECT_EQ(user.controllers[1], pad);
            EXPECT_EQ(user.value1, 1u);
            EXPECT_EQ(user.value2, 0u);
            EXPECT_EQ(user.flags, 0u);
        }
    }
}

TEST(ControllerState, AConnectedControllerGoesToTheLocalUserAndThePairedUserBecomesTheCurrentOne) {
    const Vant::ControllerId keyboard{Vant::ControllerType::KEYBOARD, 0};
    const Vant::ControllerId pad{Vant::ControllerType::PAD, 3};
    const auto user = [](const char* id, std::vector<Vant::ControllerId> controllers) {
        Marrowlance::SignInUserEntry entry;
        entry.id = id;
        entry.name = id;
        entry.controllers.assign(controllers.begin(), controllers.end());
        return entry;
    };
    struct Case {
        const char* name;
        std::vector<Vant::ControllerId> devices;
        std::vector<Marrowlance::SignInUserEntry> users;
        const char* current;
    };
    const Case cases[] = {
        {"the first user holding the first device",
         {keyboard, pad},
         {user("guest", {pad}), user("pc_user", {pad, keyboard}), user("late", {keyboard})},
         "pc_user"},
        {"nobody holds the first device", {keyboard, pad}, {user("guest", {pad})}, ""},
        {"no device at all", {}, {user("guest", {})}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingServices services;
        services.devices.assign(c.devices.begin(), c.devices.end());
        services.users.assign(c.users.begin(), c.users.end());
        Marrowlance::AssignControllersToLocalUser(services);

        ASSERT_EQ(services.updatedUsers.size(), 1u);
        const Marrowlance::SignInUserEntry& local = services.updatedUsers[0];
        EXPECT_EQ(local.name, UtfString("pc_user"));
        EXPECT_EQ(std::vector<Vant::ControllerId>(local.controllers.begin(), local.controllers.end()), c.devices);
        EXPECT_EQ(local.value1, 1u);
        EXPECT_EQ(local.value2, 0x200000u);
        EXPECT_EQ(local.flags, 1u);

        ASSERT_EQ(services.currentUsers.size(), 1u) << "the empty user is copied when nobody is paired";
        EXPECT_EQ(services.currentUsers[0].id, UtfString(c.current));
        if (*c.current)
            EXPECT_EQ(services.currentUsers[0].controllers.size(), 2u);
        else
            EXPECT_TRUE(services.currentUsers[0].controllers.empty());
    }
}

TEST(ControllerState, SavesAreAnnouncedOnlyWhenAsked) {
    Fixture f;
    std::vector<std::string> seen;
    Vant::FrameworkEventNode listener;
    listener.SetBus(&f.msm.GetEventBus());
    listener.Subscribe<Vant::SaveStoreStartedEvent>(
        [&](Vant::SaveStoreStartedEvent& e) { seen.push_back(std::string("started ") + e.m_name.c_str()); });
    listener.Subscribe<Vant::SaveStoreCompletedEvent>(
        [&](Vant::SaveStoreCompletedEvent& e) { seen.push_back(std::string("completed ") + e.m_name.c_str()); });
    f.controller->OnSaveStarted(false, "quiet");
    f.controller->OnSaveStarted(true, "auto_1");
    f.controller->OnSaveCompleted(false, "quiet", Vant::SaveStoreResult());
    f.controller->OnSaveCompleted(true, "auto_1", Vant::SaveStoreResult());
    f.Settle();
    EXPECT_EQ(seen, (std::vector<std::string>{"started auto_1", "completed auto_1"}));
    listener.UnsubscribeAll();
}

TEST(ControllerState, ALeaveEndsTheWaitForTheDictionary) {
    RecordingServices services;
    services.dictionaryAfterPolls = 1 << 30;
    Marrowlance::ControllerState controller(services);
    std::thread waiting([&] {
        Marrowlance::StartupResourcesInitializedEvent event;
        controller.OnStartupResourcesInitialized(event);
    });
    while (services.dictionaryPolls.load() < 3)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    controller.SetRunState(AppState::kLeaving);
    waiting.join();
    EXPECT_EQ(services.Last("StartupLogosState"), nullptr) << "nothing more starts once the controller leaves";
    EXPECT_EQ(services.Last("InitMainResourcesState"), nullptr);
}

TEST(ControllerState, LeavingStopsListening) {
    Fixture f;
    f.Take();
    f.controller->SetRunState(AppState::kLeaving);
    f.Settle();
    EXPECT_EQ(f.Take(), (Lines{"unlisten"}));
}

// The records that the controller's entry leaves in the container of E.
template <class E> const Vant::HandlerList& RecordsOf(Vant::AppMsm& msm) {
    return msm.GetEventBus().GetHandlerStorage().GetOrCreateContainer<E>().GetHandlers();
}

// One row per event the controller listens to: its records on the bus.
template <class... E> std::vector<const Vant::HandlerList*> SevenRecordLists(Vant::AppMsm& msm) {
    return {&RecordsOf<E>(msm)...};
}

std::vector<const Vant::HandlerList*> ControllerRecordLists(Vant::AppMsm& msm) {
    return SevenRecordLists<Marrowlance::StartupResourcesInitializedEvent, Marrowlance::MainResourcesInitializedEvent,
                            Marrowlance::EnterGameplayStateRequest, Vant::SignInEndedEvent,
                            Marrowlance::StartupLogosFinishedEvent, Marrowlance::EnterMenuStateRequest,
                            Marrowlance::EnterSignInStateRequest>(msm);
}

TEST(ControllerState, EntryFilesOneRecordPerEventUnderItsNodeAndDestructionEmptiesThem) {
    Fixture f;
    const Vant::EventNodeBase* node = &f.controller->GetEventNode();
    {
        std::lock_guard<Vant::FrameworkEventBus::LockType> guard(f.msm.GetEventBus().GetLock());
        const auto lists = ControllerRecordLists(f.msm);
        for (std::size_t i = 0; i < lists.size(); ++i) {
            ASSERT_EQ(lists[i]->size(), 1u) << "event " << i;
            EXPECT_EQ((*lists[i])[0].key, node) << "event " << i;
            EXPECT_EQ(lists[i]->capacity(), 2u) << "one record fits without an allocation";
        }
    }
    f.msm.Shutdown();
    f.controller.reset();
    std::lock_guard<Vant::FrameworkEventBus::LockType> guard(f.msm.GetEventBus().GetLock());
    for (const Vant::HandlerList* list : ControllerRecordLists(f.msm))
        EXPECT_TRUE(list->empty()) << "the containers stay, without the controller's records";
}

TEST(ControllerState, EnteredWithoutABusItSaysSoAndStillStartsUp) {
    RecordingServices services;
    Marrowlance::ControllerState controller(services);
    testing::internal::CaptureStdout();
    EXPECT_EQ(controller.OnEnter(), 0);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("[ERROR] ControllerState entered without an event bus"), std::string::npos) << log;
    const Lines lines = services.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "listen");
    EXPECT_EQ(services.Count("InitStartupResourcesState"), 1);
}

// The menu stepped on the test's thread by the machine's update, next to the controller.
class SteppedMenu final : public Marrowlance::MenuState {
public:
    SteppedMenu(const Vant::UserGameProfile* profile, Marrowlance::ControllerServices* services)
        : MenuState(profile, services) {
        SetMainThread(true);
    }
};

Marrowlance::LeaveToGamplayStateRequest NewGame(const char* resource, const char* mission, bool streaming) {
    Marrowlance::LeaveToGamplayStateRequest request;
    request.m_descriptor.kind = Marrowlance::NewGameDescriptor::kNewCampaign;
    request.m_descriptor.campaignResource = UtfString(resource);
    request.m_descriptor.missionName = UtfString(mission);
    request.m_withStreaming = streaming;
    return request;
}

Marrowlance::LeaveToGamplayStateRequest StoredGame(const char* campaign, std::uint64_t timestamp, const char* save,
                                                   bool streaming) {
    Marrowlance::LeaveToGamplayStateRequest request;
    request.m_descriptor.kind = Marrowlance::NewGameDescriptor::kFromSave;
    request.m_descriptor.campaignId = {UtfString(campaign), timestamp};
    request.m_descriptor.saveName = UtfString(save);
    request.m_withStreaming = streaming;
    return request;
}

// The menus' requests wait for the menu's own step, then become one request to enter gameplay
// that the controller serves; a start that has no campaign posts nothing.
TEST(MenuState, StartRequestsBecomeARequestToEnterGameplay) {
    using Bus = Vant::EventBus<Vant::FrameworkEventBusTraits>;
    struct Case {
        const char* name;
        std::function<void(Bus&)> send;
        bool savesLoad;
        Lines lines;
        bool streaming;
    };
    const Case cases[] = {
        {"a new game takes the streaming flag",
         [](Bus& bus) { bus.Send(NewGame("campaigns/c1.campaign", "m1", true)); },
         true,
         {"mission? missions/m1.mission", "gameplay campaigns/c1.campaign m1", "push GameplayState"},
         true},
        {"a stored game keeps its own streaming flag",
         [](Bus& bus) { bus.Send(StoredGame("c2", 7, "s1", true)); },
         true,
         {"load c2@7 s1", "mission? missions/c2.mission", "gameplay c2 c2", "push GameplayState"},
         false},
        {"a load request is a stored game",
         [](Bus& bus) {
             bus.Send(Marrowlance::LoadGameStateRequest{{UtfString("c3"), 9}, UtfString("auto")});
         },
         true,
         {"load c3@9 auto", "mission? missions/c3.mission", "gameplay c3 c3", "push GameplayState"},
         false},
        {"a new game without a mission to start at",
         [](Bus& bus) { bus.Send(NewGame("campaigns/none.campaign", "", false)); },
         true,
         {},
         false},
        {"a save that cannot be had",
         [](Bus& bus) { bus.Send(StoredGame("c4", 1, "s", false)); },
         false,
         {"load c4@1 s"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.services.savesLoad = c.savesLoad;
        auto menu = Vant::MakeShared<SteppedMenu>(Vant::GetAllocatorCore(), SignedInProfile(), &f.services);
        f.msm.Push(menu);
        f.Settle();
        f.Take();
        testing::internal::CaptureStdout();
        c.send(f.msm.GetEventBus());
        EXPECT_EQ(f.Take(), Lines{}) << "nothing happens at delivery";
        f.Settle();
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(f.Take(), c.lines);
        if (c.lines.empty() || c.lines.back() != "push GameplayState") {
            EXPECT_EQ(f.services.Last("GameplayState"), nullptr);
            EXPECT_NE(output.find("ERROR: cannot "), std::string::npos) << output;
        } else {
            EXPECT_EQ(f.services.lastCampaign.with_streaming, c.streaming);
        }
    }
}

// Only an entered menu hears the requests, and each request starts one game.
TEST(MenuState, OnlyAnEnteredMenuStartsGamesOnePerRequest) {
    Fixture f;
    auto menu = Vant::MakeShared<SteppedMenu>(Vant::GetAllocatorCore(), SignedInProfile(), &f.services);
    f.msm.GetEventBus().Send(StoredGame("early", 1, "s", false));
    f.msm.Push(menu);
    f.Settle();
    f.Take();
    f.msm.GetEventBus().Send(StoredGame("a", 1, "s", false));
    f.msm.GetEventBus().Send(Marrowlance::LoadGameStateRequest{{UtfString("b"), 2}, UtfString("t")});
    f.Settle();
    Lines loads;
    for (const std::string& line : f.Take())
        if (line.rfind("load ", 0) == 0)
            loads.push_back(line);
    EXPECT_EQ(loads, (Lines{"load a@1 s", "load b@2 t"})) << "in delivery order, the early one unheard";
}

} // namespace ControllerStateTest
