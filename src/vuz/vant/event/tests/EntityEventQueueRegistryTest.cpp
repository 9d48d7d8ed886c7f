#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vuz/vant/event/EntityEventQueueRegistry.h"
#include "vuz/vant/event/WorldEventBuses.h"

namespace RegistryTest {
struct SpawnedEvent : Vant::EntityEventBase {
    int value;
};
struct LandedEvent : Vant::EntityEventBase {
    int value;
};
struct FiredEvent : Vant::EntityEventBase {
    int value;
};
} // namespace RegistryTest

VANT_EVENT_TYPE_HASH(RegistryTest::SpawnedEvent);
VANT_EVENT_TYPE_HASH(RegistryTest::LandedEvent);
VANT_EVENT_TYPE_HASH(RegistryTest::FiredEvent);
VANT_REGISTER_ENTITY_EVENT_QUEUES(RegistryTest::SpawnedEvent);
VANT_REGISTER_ENTITY_EVENT_QUEUES(RegistryTest::LandedEvent);
VANT_REGISTER_ENTITY_EVENT_QUEUES(RegistryTest::FiredEvent);

namespace {

using namespace RegistryTest;
using Vant::EntityEventQueueRegistry;
using Vant::EventTypeIdOf;
using Vant::WorldEventBuses;

template <class Bus, class E> Vant::EventQueueInterface<typename Bus::Address>* FindQueue(Bus& bus) {
    const auto found = bus.GetQueues().find(EventTypeIdOf<E>());
    return found == bus.GetQueues().end() ? nullptr : found->second.get();
}

TEST(EntityEventQueueRegistry, StaticRegistrationsJoinTheProcessRegistryOnceInTheirOrder) {
    const std::vector<EntityEventQueueRegistry::QueueFactory> factories =
        EntityEventQueueRegistry::GetInstance()->GetFactories();
    std::vector<std::ptrdiff_t> positions;
    for (EntityEventQueueRegistry::QueueFactory mine :
         {&Vant::CreateEntityEventQueues<SpawnedEvent>, &Vant::CreateEntityEventQueues<LandedEvent>,
          &Vant::CreateEntityEventQueues<FiredEvent>}) {
        EXPECT_EQ(std::count(factories.begin(), factories.end(), mine), 1);
        positions.push_back(std::find(factories.begin(), factories.end(), mine) - factories.begin());
    }
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(EntityEventQueueRegistry::GetInstance()->GetFactories(), factories) << "taken over only once";
}

TEST(EntityEventQueueRegistry, CreateQueuesGivesEveryEntityEventTypeBothQueuesAndKeepsExistingOnes) {
    WorldEventBuses buses;
    EXPECT_EQ((FindQueue<WorldEventBuses::EntityBus, LandedEvent>(buses.GetEntityBus())), nullptr)
        << "without the registry a queue comes with the first post only";
    LandedEvent posted;
    posted.m_entity = Vant::Entity(4);
    posted.value = 9;
    buses.PostLocked(posted);
    Vant::EventQueueInterface<Vant::NullBusAddress>* postedQueue =
        FindQueue<WorldEventBuses::SystemBus, LandedEvent>(buses.GetSystemBus());
    ASSERT_NE(postedQueue, nullptr);

    EntityEventQueueRegistry::GetInstance()->CreateQueues(buses);
    std::vector<const void*> queues;
    auto collect = [&](auto* systemQueue, auto* entityQueue, std::uint32_t id) {
        ASSERT_NE(systemQueue, nullptr);
        ASSERT_NE(entityQueue, nullptr);
        EXPECT_EQ(entityQueue->GetEventTypeId(), id);
        EXPECT_EQ(entityQueue->GetEventCount(), 0u);
        queues.push_back(systemQueue);
        queues.push_back(entityQueue);
    };
    collect(FindQueue<WorldEventBuses::SystemBus, SpawnedEvent>(buses.GetSystemBus()),
            FindQueue<WorldEventBuses::EntityBus, SpawnedEvent>(buses.GetEntityBus()), EventTypeIdOf<SpawnedEvent>());
    collect(FindQueue<WorldEventBuses::SystemBus, LandedEvent>(buses.GetSystemBus()),
            FindQueue<WorldEventBuses::EntityBus, LandedEvent>(buses.GetEntityBus()), EventTypeIdOf<LandedEvent>());
    collect(FindQueue<WorldEventBuses::SystemBus, FiredEvent>(buses.GetSystemBus()),
            FindQueue<WorldEventBuses::EntityBus, FiredEvent>(buses.GetEntityBus()), EventTypeIdOf<FiredEvent>());
    EXPECT_EQ(queues[2], postedQueue) << "the queue made by the post is kept";
    EXPECT_EQ(postedQueue->GetEventCount(), 1u);
    EXPECT_EQ(buses.GetSystemBus().GetPending().size(), 1u);
    EXPECT_TRUE(buses.GetComponentBus().GetQueues().empty());

    const std::size_t systemQueues = buses.GetSystemBus().GetQueues().size();
    const std::size_t entityQueues = buses.GetEntityBus().GetQueues().size();
    EntityEventQueueRegistry::GetInstance()->CreateQueues(buses);
    EXPECT_EQ(buses.GetSystemBus().GetQueues().size(), systemQueues) << "a second run makes nothing";
    EXPECT_EQ(buses.GetEntityBus().GetQueues().size(), entityQueues);
    EXPECT_EQ((FindQueue<WorldEventBuses::EntityBus, FiredEvent>(buses.GetEntityBus())), queues[5]);
}

std::vector<std::string> g_calls;
template <int N> Vant::EventQueueInterface<Vant::Entity>* Recording(WorldEventBuses&) {
    g_calls.push_back("factory" + std::to_string(N));
    return nullptr;
}

TEST(EntityEventQueueRegistry, RunsEachFactoryOncePerCallInRegistrationOrder) {
    EntityEventQueueRegistry registry;
    static const char tokens[3] = {};
    EXPECT_EQ(registry.Register(&tokens[2], &Recording<2>), &tokens[2]);
    EXPECT_EQ(registry.Register(&tokens[0], &Recording<0>), &tokens[0]);
    EXPECT_EQ(registry.Register(&tokens[1], &Recording<1>), &tokens[1]);
    WorldEventBuses buses;
    g_calls.clear();
    registry.CreateQueues(buses);
    registry.CreateQueues(buses);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"factory2", "factory0", "factory1", "factory2", "factory0", "factory1"}));
}

} // namespace
