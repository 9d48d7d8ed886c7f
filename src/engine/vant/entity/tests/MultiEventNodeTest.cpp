#include <gtest/gtest.h>

#include <vector>

#include "engine/vant/entity/MultiEventNode.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/event/ComponentCreatedEvent.h"
#include "engine/vant/entity/event/EntityEventRecords.h"
#include "engine/vant/entity/event/EventDispatchSystem.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace MultiEventNodeTest {

using Vant::ComponentCreatedEvent;
using Vant::Entity;

struct Listener {
    void OnCreated(ComponentCreatedEvent& event) { seen.push_back(event.GetEntity()); }
    std::vector<Entity> seen;
};

// Each connected entity gets its own node; a handler filed for one entity hears only that entity's
// events, until the entity is disconnected.
TEST(MultiEventNodes, EntityNodesHearTheirOwnEntity) {
    Vant::RegisterEntityEventRecords(*Vant::TypeRegistry::GetInstance());
    Vant::World world;
    Vant::WorldEventBuses& buses = world.GetEntityEventBus();
    const Entity a = world.GetEcs().CreateEntity();
    const Entity b = world.GetEcs().CreateEntity();
    const Entity c = world.GetEcs().CreateEntity();
    Listener listener;
    Vant::MultiEntityEventNode nodes;
    nodes.Connect(&buses, a);
    nodes.Connect(&buses, b);
    EXPECT_TRUE(nodes.Subscribe<ComponentCreatedEvent>(a, &listener, &Listener::OnCreated));
    EXPECT_TRUE(nodes.Subscribe<ComponentCreatedEvent>(b, &listener, &Listener::OnCreated));
    EXPECT_EQ(nodes.Find(a)->GetAddress(), a);

    for (Entity e : {a, b, c})
        world.OnComponentCreated(e, 0, nullptr);
    Vant::EventDispatchSystem::Update(buses, 0.0f);
    EXPECT_EQ(listener.seen, (std::vector<Entity>{a, b}));

    // A copy holds detached nodes: subscribing through it files nothing.
    Vant::MultiEntityEventNode copy(nodes);
    ASSERT_NE(copy.Find(a), nullptr);
    EXPECT_EQ(copy.Find(a)->GetBus(), nullptr);
    EXPECT_EQ(copy.Find(a)->GetWorldBuses(), &buses);
    EXPECT_FALSE(copy.Subscribe<ComponentCreatedEvent>(a, &listener, &Listener::OnCreated));

    nodes.Disconnect(a);
    EXPECT_EQ(nodes.Find(a), nullptr);
    listener.seen.clear();
    for (Entity e : {a, b})
        world.OnComponentCreated(e, 0, nullptr);
    Vant::EventDispatchSystem::Update(buses, 0.0f);
    EXPECT_EQ(listener.seen, (std::vector<Entity>{b}));
}

TEST(MultiEventNodes, ComponentNodesHearTheirOwnId) {
    Vant::World world;
    Vant::WorldEventBuses& buses = world.GetEntityEventBus();
    Listener listener;
    Vant::MultiComponentEventNode nodes;
    nodes.Connect(&buses, 3);
    EXPECT_TRUE(nodes.Subscribe<ComponentCreatedEvent>(3, &listener, &Listener::OnCreated));
    const Entity e = world.GetEcs().CreateEntity();
    world.OnComponentCreated(e, 3, nullptr);
    world.OnComponentCreated(Entity(77), 4, nullptr);
    Vant::EventDispatchSystem::Update(buses, 0.0f);
    EXPECT_EQ(listener.seen, (std::vector<Entity>{e}));
}

using MultiEventNodesDeathTest = ::testing::Test;

TEST_F(MultiEventNodesDeathTest, SubscribingForAnUnconnectedAddressStops) {
    Listener listener;
    Vant::MultiComponentEventNode nodes;
    EXPECT_DEATH(nodes.Subscribe<ComponentCreatedEvent>(5, &listener, &Listener::OnCreated),
                 "Missing EventBusConnect!");
}

} // namespace MultiEventNodeTest
