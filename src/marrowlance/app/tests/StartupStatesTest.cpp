#include <gtest/gtest.h>

#include <string>

#include "engine/vant/app/msm/AppMsm.h"
#include "marrowlance/app/AppEvents.h"
#include "marrowlance/app/BenchmarkState.h"
#include "marrowlance/app/ControllerServices.h"
#include "marrowlance/app/ControllerState.h"
#include "engine/vant/app/framework/SignInEndedEvent.h"
#include "marrowlance/app/StartupStates.h"
#include "marrowlance/events/MainResourcesInitializedEvent.h"
#include "marrowlance/events/StartupResourcesInitializedEvent.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/event/EventBus.h"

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

TEST(StartupStates, LogosAndSignInAnnounceTheirEndOnce) {
    Vant::EventBus<Vant::FrameworkEventBusTraits> bus;
    Marrowlance::StartupLogosState logos("gui/startup_logos");
    Marrowlance::SignInState signIn;
    logos.GetEventNode().SetBus(&bus);
    signIn.GetEventNode().SetBus(&bus);
    for (int i = 0; i < 3; ++i) {
        logos.OnUpdate(0.1f);
        signIn.OnUpdate(0.1f);
    }
    EXPECT_EQ(CountPending(bus, Vant::EventTypeIdOf<Marrowlance::StartupLogosFinishedEvent>()), 1u);
    EXPECT_EQ(logos.GetRunState(), AppState::kLeaving) << "the logos end themselves";
    EXPECT_EQ(CountPending(bus, Vant::EventTypeIdOf<Vant::SignInEndedEvent>()), 1u);
    std::string user;
    Vant::FrameworkEventNode listener;
    listener.SetBus(&bus);
    listener.Subscribe<Vant::SignInEndedEvent>([&](Vant::SignInEndedEvent& e) { user = e.m_userId.c_str(); });
    bus.Update(0.0f);
    EXPECT_EQ(user, "pc_user");
    listener.UnsubscribeAll();
    logos.GetEventNode().UnsubscribeAll();
    signIn.GetEventNode().UnsubscribeAll();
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
