#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/vant/action/ActionContext.h"
#include "engine/vant/app/framework/DefaultSignIn.h"
#include "engine/vant/app/framework/SaveEvents.h"
#include "engine/vant/app/framework/SignInEndedEvent.h"
#include "engine/vant/app/framework/port/InputDevicePort.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "engine/vant/gui/definition/GuiDatabase.h"
#include "engine/vant/gui/definition/GuiDef.h"
#include "marrowlance/app/AppEvents.h"
#include "marrowlance/app/BenchmarkState.h"
#include "marrowlance/app/ControllerServices.h"
#include "marrowlance/app/ControllerState.h"
#include "marrowlance/app/StartupStates.h"
#include "marrowlance/events/MainResourcesInitializedEvent.h"
#include "marrowlance/events/StartupResourcesInitializedEvent.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/config/Config.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/user/UserGameProfile.h"

namespace StartupStatesTest {

using Vant::AppState;

std::size_t CountPending(Vant::EventBus<Vant::FrameworkEventBusTraits>& bus, Vant::EventTypeId id) {
    std::size_t count = 0;
    for (const Vant::PendingEvent& pending : bus.GetPending())
        count += pending.typeId == id;
    return count;
}

TEST(StartupStates, StatesAreKnownByTheirPlainNamesAndTheirHashes) {
    const Vant::Vector<Vant::InitResourcesLocation> none;
    Marrowlance::InitStartupResourcesState startup(nullptr, "", none);
    Marrowlance::StartupLogosState logos("gui/startup_logos");
    Marrowlance::BenchmarkState benchmark(nullptr, nullptr, "b", 1.0f, 0.0f, [] {});
    const struct {
        const AppState* state;
        const char* name;
        std::uint32_t hash;
    } cases[] = {
        {&startup, "InitStartupResourcesState", 382236098u},
        {&logos, "StartupLogosState", 2245083487u},
        {&benchmark, "BenchmarkState", 768302417u},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.state->GetTypeName(), c.name);
        EXPECT_EQ(Vant::ToUint(c.state->GetTypeHash()), c.hash) << c.name;
    }
    EXPECT_EQ(Vant::StringHash::CalcHash("ControllerState"), 0x83093032u);
}

TEST(StartupStates, ResourceStatesAnnounceTheirGroupsOnceWhenTheyLeave) {
    const Vant::Vector<Vant::InitResourcesLocation> none;
    Vant::EventBus<Vant::FrameworkEventBusTraits> bus;
    Marrowlance::InitStartupResourcesState startup(nullptr, "", none);
    Marrowlance::InitMainResourcesState main(nullptr, "", none);
    startup.GetEventNode().SetBus(&bus);
    main.GetEventNode().SetBus(&bus);
    EXPECT_EQ(bus.GetPending().size(), 0u) << "nothing before they leave";
    EXPECT_EQ(startup.OnLeave(), 0);
    EXPECT_EQ(main.OnLeave(), 0);
    EXPECT_EQ(CountPending(bus, Vant::EventTypeIdOf<Marrowlance::StartupResourcesInitializedEvent>()), 1u);
    EXPECT_EQ(CountPending(bus, Vant::EventTypeIdOf<Marrowlance::MainResourcesInitializedEvent>()), 1u);
    startup.GetEventNode().UnsubscribeAll();
    main.GetEventNode().UnsubscribeAll();
}

TEST(StartupStates, LogosAnnounceTheirEndOnce) {
    Vant::EventBus<Vant::FrameworkEventBusTraits> bus;
    Marrowlance::StartupLogosState logos("gui/startup_logos");
    logos.GetEventNode().SetBus(&bus);
    for (int i = 0; i < 3; ++i)
        logos.OnUpdate(0.1f);
    EXPECT_EQ(CountPending(bus, Vant::EventTypeIdOf<Marrowlance::StartupLogosFinishedEvent>()), 1u);
    EXPECT_EQ(logos.GetRunState(), AppState::kLeaving) << "the logos end themselves";
    logos.GetEventNode().UnsubscribeAll();
}

// The machine's one device: a keyboard.
class SignInKeyboard final : public Vant::InputDevicePort {
public:
    Vant::Vector<Vant::ControllerId> GetDevices() const override {
        Vant::Vector<Vant::ControllerId> devices;
        devices.push_back({Vant::ControllerType::KEYBOARD, 0});
        return devices;
    }
    void AddListener(Vant::InputDeviceListener*) override {}
    void RemoveListener(Vant::InputDeviceListener*) override {}
};

// The game's sign-in stepped on the test's thread.
class SteppedSignIn final : public Marrowlance::SignInState {
public:
    using Marrowlance::SignInState::SignInState;
    void RunQueuedCalls() { RunPendingCalls(); }
};

// A game sign-in on a bus with the local sign-in service; what it asks for is logged as lines.
// The process's current profile is put back afterwards.
class GameSignIn : public testing::Test {
protected:
    GameSignIn() : savedProfile(Vant::UserGameProfile::GetCurrent()), store(std::make_shared<Vant::Config>()) {
        registry.SetConfig(store);
        services.signIn = &signIn;
        services.input = &keyboard;
        services.config = store.get();
        services.registry = &registry;
        spy.SetBus(&bus);
        spy.Subscribe<Vant::StartSaveLoadRequest>([this](Vant::StartSaveLoadRequest& request) {
            log.push_back("load `" + std::string(request.m_name.c_str()) + "` for " +
                          request.m_params.m_user.m_id.c_str());
        });
        spy.Subscribe<Vant::SignInEndedEvent>(
            [this](Vant::SignInEndedEvent& event) { log.push_back(std::string("ended ") + event.m_userId.c_str()); });
        auto loader = [this](const Vant::User& user, std::function<void()> ended) {
            campaignLists.push_back(user.m_id.c_str());
            campaignListEnded = std::move(ended);
        };
        // The sign-in screen's definition, as the game's start-up files give it.
        Vant::GuiDatabase::GetInstance().RegisterDefinition(
            Vant::MakeShared<Vant::GuiRootGroupDef>(Vant::GetAllocatorCore(), "gui/sign_in"), false);
        state = std::make_unique<SteppedSignIn>(services, &actions, loader);
        state->GetEventNode().SetBus(&bus);
        testing::internal::CaptureStdout();
        state->OnEnter();
        testing::internal::GetCapturedStdout();
    }
    ~GameSignIn() override {
        state.reset();
        spy.UnsubscribeAll();
        Vant::UserGameProfile::SetCurrent(savedProfile);
    }
    void Step() {
        bus.Update(0.0f);
        testing::internal::CaptureStdout();
        state->RunQueuedCalls();
        state->OnUpdate(1.0f / 120.0f);
        bus.Update(0.0f);
        testing::internal::GetCapturedStdout();
    }
    void Completed(const char* container, Vant::SaveLoadResult result) {
        Vant::SaveLoadCompletedEvent event{container, boost::make_ready_future(std::move(result)).share(),
                                           signIn.GetUsers().front()};
        bus.Post<Vant::SaveLoadCompletedEvent>(Vant::FrameworkNullBusAddress(), &event, 1);
    }

    Vant::SharedPtr<Vant::UserGameProfile> savedProfile;
    Vant::FrameworkEventBus bus;
    Vant::FrameworkEventNode spy;
    std::shared_ptr<Vant::Config> store;
    Vant::ConfigVarRegistry registry;
    Vant::DefaultSignIn signIn;
    SignInKeyboard keyboard;
    Vant::ActionContext actions;
    Vant::SignInState::Services services;
    std::function<void()> campaignListEnded;
    std::unique_ptr<SteppedSignIn> state;
    std::vector<std::string> log;
    std::vector<std::string> campaignLists;
};

TEST_F(GameSignIn, TheLocalUserLoadsFourThingsAndTheSignInEndsAfterTheLastOfThem) {
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"load `user_config` for pc_user", "load `user_profile` for pc_user",
                                             "load `` for pc_user"}));
    EXPECT_EQ(campaignLists, std::vector<std::string>{"pc_user"});
    EXPECT_EQ(state->GetPendingContainers(), 4);
    EXPECT_FLOAT_EQ(actions.GetStickDeadZone(), 0.3f);
    EXPECT_FLOAT_EQ(actions.GetMouseScale(), 0.05f);
    log.clear();

    Completed("user_config", Vant::SaveError(Vant::SaveError::kCorrupted, "bad"));
    Completed("user_profile", Vant::SavePackage());
    Step();
    EXPECT_EQ(state->GetPendingContainers(), 3) << "a failed configuration is not counted off";
    Completed("user_config", Vant::SavePackage());
    Completed("", Vant::SaveError(Vant::SaveError::kNoContainer, "refused"));
    Step();
    EXPECT_EQ(state->GetPendingContainers(), 1) << "the storage without a name is, failed or not";
    EXPECT_TRUE(log.empty()) << "the campaign list is still loading";
    const auto profile = Vant::UserGameProfile::GetCurrent();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->GetUserName(), Vant::UtfString("pc_user"));
    EXPECT_EQ(profile->GetUser().m_id, Vant::UtfString("pc_user"));
    ASSERT_EQ(profile->GetUser().m_controllers.size(), 1u);

    // The campaign list ends on a thread of its own.
    std::thread([ended = campaignListEnded] { ended(); }).join();
    Step();
    EXPECT_EQ(log, std::vector<std::string>{"ended pc_user"});
    EXPECT_EQ(state->GetPendingContainers(), 0);
}

TEST_F(GameSignIn, ACampaignListThatEndsAfterTheStateIsGoneIsHarmless) {
    Step();
    ASSERT_TRUE(campaignListEnded);
    state.reset();
    campaignListEnded();
    SUCCEED();
}

TEST(StartupStates, ACompletedBenchmarkHandsItsResultsOverAndDoesNotQuit) {
    Vant::EventBus<Vant::FrameworkEventBusTraits> bus;
    int quits = 0;
    Marrowlance::BenchmarkState benchmark(nullptr, nullptr, "night", 5.0f, 0.0f, [&] { ++quits; });
    benchmark.GetEventNode().SetBus(&bus);
    std::string received;
    Vant::FrameworkEventNode gameplay;
    gameplay.SetBus(&bus);
    gameplay.Subscribe<Marrowlance::BenchmarkEndEvent>([&](Marrowlance::BenchmarkEndEvent& e) {
        received += std::string(e.m_results.name.c_str()) + ":" + std::to_string(e.m_results.sections.size()) + ";";
    });

    Vant::BenchmarkResults results;
    results.name = "night";
    results.sections.push_back(Vant::BenchmarkSectionEntry());
    testing::internal::CaptureStderr();
    benchmark.ShowResults(results);
    const std::string dialog = testing::internal::GetCapturedStderr();
    bus.Update(0.0f);
    EXPECT_EQ(received, "night:1;");
    EXPECT_EQ(dialog.find("Benchmark results"), std::string::npos) << "no dialog";
    EXPECT_TRUE(benchmark.IsFinished());
    EXPECT_EQ(benchmark.GetRunState(), AppState::kLeaving);
    benchmark.OnLeave();
    EXPECT_EQ(quits, 0);
    gameplay.UnsubscribeAll();
    benchmark.GetEventNode().UnsubscribeAll();
}

TEST(StartupStates, ABenchmarkLeftEarlyQuitsTheApplication) {
    Vant::EventBus<Vant::FrameworkEventBusTraits> bus;
    int quits = 0;
    Marrowlance::BenchmarkState benchmark(nullptr, nullptr, "night", 5.0f, 0.0f, [&] { ++quits; });
    benchmark.GetEventNode().SetBus(&bus);
    benchmark.OnLeave();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(CountPending(bus, Vant::EventTypeIdOf<Marrowlance::BenchmarkEndEvent>()), 0u);
    EXPECT_FALSE(benchmark.IsFinished());
    benchmark.GetEventNode().UnsubscribeAll();
}

} // namespace StartupStatesTest
