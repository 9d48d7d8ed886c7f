#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/vant/app/framework/ControllerDeviceChangedEvent.h"
#include "engine/vant/app/framework/PauseSoundSceneRequest.h"
#include "engine/vant/app/framework/ResumeSoundSceneRequest.h"
#include "engine/vant/app/framework/SaveEvents.h"
#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/event/EventNodeAddressPolicyGlobal.h"
#include "vuz/vant/event/EventQueue.h"

namespace GameplayEventQueuesTest {

using FrameworkBus = Vant::EventBus<Vant::FrameworkEventBusTraits>;
using SystemBus = Vant::EventBus<Vant::SystemEventBusTraits>;
using FrameworkNode = Vant::EventNodeAddressPolicyGlobal<FrameworkBus, Vant::FrameworkNullBusAddress>;
using FrameworkQueue = Vant::EventQueue<Vant::FrameworkNullBusAddress>;

Vant::SaveStoreCompletedEvent Completed(const char* name, bool failed) {
    Vant::SaveStoreCompletedEvent event;
    event.m_name = Vant::UtfString(name);
    if (failed)
        event.m_result = Vant::SaveError(Vant::SaveError::kNoSpace, Vant::UtfStringView("disk full"), 28);
    return event;
}

// A queue holding copies of the given events; the originals go out of scope first.
void Fill(FrameworkQueue& queue, std::initializer_list<std::pair<const char*, bool>> events) {
    for (const auto& [name, failed] : events) {
        const Vant::SaveStoreCompletedEvent event = Completed(name, failed);
        queue.Push({}, &event, 1);
    }
}

std::vector<std::string> Names(const FrameworkQueue& queue) {
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < queue.GetEventCount(); ++i)
        names.push_back(queue.At<Vant::SaveStoreCompletedEvent>(i).m_name.c_str());
    return names;
}

TEST(GameplayEventQueues, SaveResultsAreCopiedWithTheirErrorOnlyWhenThereIsOne) {
    FrameworkQueue queue(Vant::EventTypeDescriptorOf<Vant::SaveStoreCompletedEvent>());
    Fill(queue, {{"auto", false}, {"slot1", true}});
    const Vant::SaveStoreCompletedEvent three[3] = {Completed("a", false), Completed("b", true), Completed("c", false)};
    EXPECT_EQ(queue.Push({}, three, 3), 2u);
    ASSERT_EQ(queue.GetEventCount(), 5u);

    const auto& plain = queue.At<Vant::SaveStoreCompletedEvent>(0);
    const auto& failed = queue.At<Vant::SaveStoreCompletedEvent>(1);
    EXPECT_FALSE(plain.m_result.has_value());
    ASSERT_TRUE(failed.m_result.has_value());
    EXPECT_EQ(failed.m_result->m_code, Vant::SaveError::kNoSpace);
    EXPECT_STREQ(failed.m_result->m_message.c_str(), "disk full");
    EXPECT_EQ(failed.m_result->m_nativeCode, 28);

    const Vant::SaveStoreCompletedEvent later = Completed("later", true);
    queue.PushDelayed({}, &later, 1, 0.5f);
    const auto clone = queue.Clone();
    const auto& copy = static_cast<const FrameworkQueue&>(*clone);
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"auto", "slot1", "a", "b", "c"}));
    EXPECT_EQ(copy.GetDelayedCount(), 0u) << "a clone takes no delayed entries";
    EXPECT_FALSE(copy.At<Vant::SaveStoreCompletedEvent>(0).m_result.has_value());
    EXPECT_TRUE(copy.At<Vant::SaveStoreCompletedEvent>(3).m_result.has_value());
    EXPECT_STREQ(queue.GetDelayedAt<Vant::SaveStoreCompletedEvent>(0).m_result->m_message.c_str(), "disk full");
}

TEST(GameplayEventQueues, RemoveFrontKeepsTheRestInOrderAndClampsToWhatIsHeld) {
    struct Case {
        int remove;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {0, {"e1", "e2", "e3", "e4", "e5"}},
        {-4, {"e1", "e2", "e3", "e4", "e5"}},
        {2, {"e3", "e4", "e5"}},
        {5, {}},
        {9, {}}, // more than the queue holds: everything goes, nothing past the end is touched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remove);
        FrameworkQueue queue(Vant::EventTypeDescriptorOf<Vant::SaveStoreCompletedEvent>());
        Fill(queue, {{"e1", true}, {"e2", false}, {"e3", true}, {"e4", false}, {"e5", true}});
        queue.RemoveFront(c.remove);
        EXPECT_EQ(Names(queue), c.left);
        Fill(queue, {{"next", true}});
        EXPECT_EQ(Names(queue).back(), "next");
    }
}

TEST(GameplayEventQueues, DelayedSaveResultsCountDownAndDueOnesLeave) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    FrameworkQueue queue(Vant::EventTypeDescriptorOf<Vant::SaveStoreCompletedEvent>());
    const float delays[] = {0.0f, 0.25f, -0.05f, 0.5f, nan};
    for (const float delay : delays) {
        const Vant::SaveStoreCompletedEvent event = Completed("d", true);
        queue.PushDelayed({}, &event, 1, delay);
    }
    queue.UpdateDelayed(0.1f);
    ASSERT_EQ(queue.GetDelayedCount(), 2u) << "zero, negative and not-a-number delays are due";
    EXPECT_FLOAT_EQ(queue.GetDelay(0), 0.15f);
    EXPECT_FLOAT_EQ(queue.GetDelay(1), 0.4f);
}

TEST(GameplayEventQueues, PostingRecordsTypeAndIndexInPostingOrderOnBothBuses) {
    FrameworkBus framework;
    const Vant::SaveStoreStartedEvent started{Vant::UtfString("auto")};
    const Vant::SaveStoreCompletedEvent completed = Completed("auto", false);
    framework.Post<Vant::SaveStoreStartedEvent>({}, &started, 1);
    framework.Post<Vant::SaveStoreCompletedEvent>({}, &completed, 1);
    framework.Post<Vant::SaveStoreStartedEvent>({}, &started, 1);
    framework.Post<Vant::SaveStoreStartedEvent>({}, &started, 0);

    const Vant::EventTypeId a = Vant::EventTypeIdOf<Vant::SaveStoreStartedEvent>();
    const Vant::EventTypeId b = Vant::EventTypeIdOf<Vant::SaveStoreCompletedEvent>();
    ASSERT_NE(a, b);
    const auto& pending = framework.GetPending();
    ASSERT_EQ(pending.size(), 3u) << "a post of no events records nothing";
    const std::pair<Vant::EventTypeId, std::uint32_t> expected[] = {{a, 0}, {b, 0}, {a, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pending[i].typeId, expected[i].first);
        EXPECT_EQ(pending[i].index, expected[i].second);
    }

    SystemBus world;
    const Vant::PauseSoundSceneRequest pause;
    const Vant::ResumeSoundSceneRequest resume;
    const Vant::ControllerDeviceChangedEvent device{1};
    world.Post<Vant::PauseSoundSceneRequest>({}, &pause, 1);
    world.Post<Vant::ControllerDeviceChangedEvent>({}, &device, 1);
    world.Post<Vant::ResumeSoundSceneRequest>({}, &resume, 1);
    ASSERT_EQ(world.GetPending().size(), 3u);
    EXPECT_EQ(world.GetPending()[0].typeId, Vant::EventTypeIdOf<Vant::PauseSoundSceneRequest>());
    EXPECT_EQ(world.GetPending()[1].typeId, Vant::EventTypeIdOf<Vant::ControllerDeviceChangedEvent>());
    EXPECT_EQ(world.GetPending()[2].typeId, Vant::EventTypeIdOf<Vant::ResumeSoundSceneRequest>());
}

TEST(GameplayEventQueues, EveryHandlerHearsEveryEventAndLeavesWhenItsNodeDoes) {
    FrameworkBus bus;
    std::vector<std::string> log;
    FrameworkNode first, second, third;
    for (FrameworkNode* node : {&first, &second, &third})
        node->SetBus(&bus);
    const auto record = [&log](const char* who) {
        return [&log, who](Vant::SaveStoreStartedEvent& e) { log.push_back(std::string(who) + e.m_name.c_str()); };
    };
    first.Subscribe<Vant::SaveStoreStartedEvent>(record("H1"));
    second.Subscribe<Vant::SaveStoreStartedEvent>(record("H2"));
    const Vant::SaveStoreStartedEvent events[2] = {{Vant::UtfString("e1")}, {Vant::UtfString("e2")}};
    bus.Post<Vant::SaveStoreStartedEvent>({}, events, 2);
    bus.Update(0.0f);
    // Each handler hears both, in posting order (the first subscriber first for each event).
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"H1e1", "H1e2", "H2e1", "H2e2"}));

    // A third handler moves the entries off their inline places; all three still hear in order.
    third.Subscribe<Vant::SaveStoreStartedEvent>(record("H3"));
    log.clear();
    bus.Post<Vant::SaveStoreStartedEvent>({}, events, 1);
    bus.Update(0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"H1e1", "H2e1", "H3e1"}));

    // The first leaves: the other two still hear every event.
    first.UnsubscribeAll();
    log.clear();
    bus.Post<Vant::SaveStoreStartedEvent>({}, events, 1);
    bus.Update(0.0f);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"H2e1", "H3e1"}));
}

} // namespace GameplayEventQueuesTest
