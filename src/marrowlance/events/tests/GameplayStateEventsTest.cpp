#include <gtest/gtest.h>

#include <vector>

#include "marrowlance/events/MainResourcesInitializedEvent.h"
#include "marrowlance/events/RefreshPauseMechRequest.h"
#include "marrowlance/events/StartupResourcesInitializedEvent.h"
#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/event/EventNodeAddressPolicyGlobal.h"

namespace GameplayStateEventsTest {

using FrameworkBus = Vant::EventBus<Vant::FrameworkEventBusTraits>;
using SystemBus = Vant::EventBus<Vant::SystemEventBusTraits>;

TEST(GameplayStateEvents, SignalsArriveOnTheirBusInPostingOrder) {
    FrameworkBus framework;
    Vant::EventNodeAddressPolicyGlobal<FrameworkBus, Vant::FrameworkNullBusAddress> controller;
    controller.SetBus(&framework);
    std::vector<char> seen;
    controller.Subscribe<Marrowlance::StartupResourcesInitializedEvent>(
        [&](Marrowlance::StartupResourcesInitializedEvent&) { seen.push_back('S'); });
    controller.Subscribe<Marrowlance::MainResourcesInitializedEvent>(
        [&](Marrowlance::MainResourcesInitializedEvent&) { seen.push_back('M'); });
    const Marrowlance::StartupResourcesInitializedEvent startup;
    const Marrowlance::MainResourcesInitializedEvent main;
    framework.Post<Marrowlance::StartupResourcesInitializedEvent>({}, &startup, 1);
    framework.Post<Marrowlance::MainResourcesInitializedEvent>({}, &main, 1);
    framework.Post<Marrowlance::StartupResourcesInitializedEvent>({}, &startup, 1);
    framework.Update(0.0f);
    EXPECT_EQ(seen, (std::vector<char>{'S', 'M', 'S'}));

    SystemBus world;
    Vant::EventNodeAddressPolicyGlobal<SystemBus, Vant::NullBusAddress> mech;
    mech.SetBus(&world);
    int refreshes = 0;
    mech.Subscribe<Marrowlance::RefreshPauseMechRequest>([&](Marrowlance::RefreshPauseMechRequest&) { ++refreshes; });
    const Marrowlance::RefreshPauseMechRequest refresh;
    world.Post<Marrowlance::RefreshPauseMechRequest>({}, &refresh, 1);
    EXPECT_EQ(refreshes, 0) << "posted events wait for the update";
    world.Update(0.0f);
    EXPECT_EQ(refreshes, 1);
    mech.UnsubscribeAll();
    controller.UnsubscribeAll();
}

} // namespace GameplayStateEventsTest
