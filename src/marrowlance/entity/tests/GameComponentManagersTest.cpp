#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/Ecs.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/event/ComponentCreatedEvent.h"
#include "engine/vant/entity/event/ComponentRemovedEvent.h"
#include "engine/vant/entity/event/EntityEventRecords.h"
#include "engine/vant/entity/event/EventDispatchSystem.h"
#include "gameplay/vant/entity/GameplayComponentManagers.h"
#include "gameplay/vant/entity/component/LogicTimeDelta.h"
#include "gameplay/vant/entity/component/TimerComponent.h"
#include "gameplay/vant/entity/flowgraph/BehaviourFlowGraph.h"
#include "gameplay/vant/entity/flowgraph/BehaviourNode.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/crafting/ResourceManufactureHolderComponent.h"
#include "marrowlance/entity/fogofwar/FogOfWarSpacesComponent.h"
#include "marrowlance/entity/mission/MissionSystemComponent.h"
#include "marrowlance/entity/turret/TowerComponent.h"
#include "marrowlance/entity/units/AINonWaveMovevementComponent.h"
#include "marrowlance/resource/GameplayResourceDef.h"
#include "vuz/vant/event/EntityEventNode.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace GameComponentManagersTest {

using Vant::ComponentManagerBase;
using Vant::Entity;
using Vant::World;

struct ManagerRow {
    const char* name;
    std::uint32_t hash; // worked out independently of the engine
    Vant::TypeHash (*typeHash)();
    bool (*registerIn)(World&);
};

template <class T> Vant::TypeHash HashOf() { return Vant::TypeHashOf<T>(); }
template <class T> bool RegisterIn(World& world) { return world.RegisterComponentManager<T>(nullptr); }

const ManagerRow kManagerRows[] = {
    {"AINonWaveMovevementComponent", 0x15A267A6u, &HashOf<Marrowlance::AINonWaveMovevementComponent>,
     &RegisterIn<Marrowlance::AINonWaveMovevementComponent>},
    {"LogicTimeDelta", 0xAE0A946Eu, &HashOf<Vant::LogicTimeDelta>, &RegisterIn<Vant::LogicTimeDelta>},
    {"FogOfWarSpacesComponent", 0x82262982u, &HashOf<Marrowlance::FogOfWarSpacesComponent>,
     &RegisterIn<Marrowlance::FogOfWarSpacesComponent>},
    {"TowerComponent", 0x56061E81u, &HashOf<Marrowlance::TowerComponent>, &RegisterIn<Marrowlance::TowerComponent>},
    {"TimerComponent", 0xE7368D41u, &HashOf<Vant::TimerComponent>, &RegisterIn<Vant::TimerComponent>},
    {"ResourceManufactureHolderComponent", 0x567B5717u, &HashOf<Marrowlance::ResourceManufactureHolderComponent>,
     &RegisterIn<Marrowlance::ResourceManufactureHolderComponent>},
    {"MissionSystemComponent", 0xFB4B4B47u, &HashOf<Marrowlance::MissionSystemComponent>,
     &RegisterIn<Marrowlance::MissionSystemComponent>},
};

// A world registration gives the manager the world's observer as the first slot (id 1) of each of
// its three lists and files it under the hash of the type's own name, misspellings included.
TEST(GameComponentManagers, EachTypeIsFiledUnderItsNameWithTheWorldsThreeObservers) {
    World world;
    for (const ManagerRow& row : kManagerRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Vant::ToUint(row.typeHash()), row.hash);
        ASSERT_TRUE(row.registerIn(world));
        ComponentManagerBase* manager = world.GetEcs().FindComponentManager(row.typeHash());
        ASSERT_NE(manager, nullptr);
        for (std::size_t count : {manager->GetCreatedObservers().GetCount(), manager->GetRemovedObservers().GetCount(),
                                  manager->GetMovedObservers().GetCount()})
            EXPECT_EQ(count, 1u);
        EXPECT_EQ(manager->GetCreatedObservers().GetEntries()[0].handle, 1u);
        EXPECT_EQ(manager->GetRemovedObservers().GetEntries()[0].handle, 1u);
        EXPECT_EQ(manager->GetMovedObservers().GetEntries()[0].handle, 1u);
        EXPECT_EQ(manager->GetBus(), &world.GetEntityEventBus().GetSystemBus());
    }
}

// Adding a component announces it once on the component bus, at the type's id, and once on the
// system bus; removing it and destroying the entity likewise; a move to another storage group, when
// the entity gains a second component, announces nothing for the first.
TEST(GameComponentManagers, CreationsAndRemovalsOfGameComponentsReachBothBuses) {
    Vant::RegisterEntityEventRecords(*Vant::TypeRegistry::GetInstance());
    World world;
    ASSERT_TRUE(world.RegisterComponentManager<Marrowlance::TowerComponent>(nullptr));
    ASSERT_TRUE(world.RegisterComponentManager<Vant::TimerComponent>(nullptr));
    Vant::Ecs& store = world.GetEcs();
    const auto tower = static_cast<std::int32_t>(
        store.GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<Marrowlance::TowerComponent>()));
    const auto timer =
        static_cast<std::int32_t>(store.GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<Vant::TimerComponent>()));
    Vant::WorldEventBuses& buses = world.GetEntityEventBus();

    std::vector<std::string> systemBus;
    std::vector<std::string> towerAddress;
    auto note = [](std::vector<std::string>& into, const char* what, const auto& event) {
        into.push_back(std::string(what) + std::to_string(event.GetEntity().GetHandle()) + "/" +
                       std::to_string(event.m_componentId));
    };
    Vant::WorldEventNode systemNode;
    Vant::WorldEventNode::AttachToBus(&buses, &systemNode);
    systemNode.Subscribe<Vant::ComponentCreatedEvent>([&](Vant::ComponentCreatedEvent& e) { note(systemBus, "+", e); });
    systemNode.Subscribe<Vant::ComponentRemovedEvent>([&](Vant::ComponentRemovedEvent& e) { note(systemBus, "-", e); });
    Vant::EventNodeAddressPolicyId<Vant::EventBus<Vant::ComponentEventBusTraits>, int> towerNode;
    towerNode.SetBus(&buses.GetComponentBus());
    towerNode.SetAddress(tower);
    towerNode.Subscribe<Vant::ComponentCreatedEvent>(
        [&](Vant::ComponentCreatedEvent& e) { note(towerAddress, "+", e); });
    towerNode.Subscribe<Vant::ComponentRemovedEvent>(
        [&](Vant::ComponentRemovedEvent& e) { note(towerAddress, "-", e); });

    const Entity first = world.CreateEntity();
    const Entity second = world.CreateEntity();
    ASSERT_NE(store.AddComponentDefault(first, tower), nullptr);
    ASSERT_NE(store.AddComponentDefault(first, timer), nullptr); // moves the tower to another group
    ASSERT_TRUE(store.RemoveComponent(first, tower));
    ASSERT_NE(store.AddComponentDefault(second, tower), nullptr);
    world.DestroyEntity(second);
    Vant::EventDispatchSystem::Update(buses, 0.0f);

    const std::string a = std::to_string(first.GetHandle()) + "/";
    const std::string b = std::to_string(second.GetHandle()) + "/";
    const std::string t = std::to_string(tower);
    // In the order of the changes, the move not among them.
    EXPECT_EQ(systemBus, (std::vector<std::string>{"+" + a + t, "+" + a + std::to_string(timer), "-" + a + t,
                                                   "+" + b + t, "-" + b + t}));
    EXPECT_EQ(towerAddress, (std::vector<std::string>{"+" + a + t, "-" + a + t, "+" + b + t, "-" + b + t}));
}

// A store copied from a world shares its managers. When the world goes, the observers it installed
// go with it, so the copy's changes never reach the destroyed world.
TEST(GameComponentManagers, AStoreCopiedFromAWorldOutlivesItWithoutReachingIt) {
    auto world = std::make_unique<World>();
    ASSERT_TRUE(world->RegisterComponentManager<Marrowlance::TowerComponent>(nullptr));
    ASSERT_TRUE(world->RegisterComponentManager<Vant::TimerComponent>(nullptr));
    const auto tower = static_cast<std::int32_t>(
        world->GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<Marrowlance::TowerComponent>()));
    const auto timer = static_cast<std::int32_t>(
        world->GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<Vant::TimerComponent>()));
    const Entity kept = world->CreateEntity();
    ASSERT_NE(world->GetEcs().AddComponentDefault(kept, tower), nullptr);

    Vant::Ecs copy(world->GetEcs());
    ComponentManagerBase* shared = copy.GetComponentManager(tower);
    ASSERT_EQ(shared, world->GetEcs().GetComponentManager(tower));
    world.reset();

    EXPECT_EQ(shared->GetCreatedObservers().GetCount(), 0u);
    EXPECT_EQ(shared->GetRemovedObservers().GetCount(), 0u);
    EXPECT_EQ(shared->GetMovedObservers().GetCount(), 0u);
    const Entity e = copy.CreateEntity();
    ASSERT_NE(copy.AddComponentDefault(e, tower), nullptr);
    ASSERT_NE(copy.AddComponentDefault(e, timer), nullptr);
    EXPECT_TRUE(copy.RemoveComponent(e, tower));
    EXPECT_TRUE(copy.DestroyEntity(e));
    if (copy.IsAlive(kept)) {
        EXPECT_TRUE(copy.DestroyEntity(kept));
    }
}

// A resource holder is stored as plain data: copies and the move to another storage group keep the
// reference to the same definition, and removing the components leaves the definition alone.
TEST(GameComponentManagers, ResourceHoldersKeepTheirDefinitionThroughCopiesAndMoves) {
    Marrowlance::GameplayResourceDef crystal("crystal");
    // Archives find definitions among the resources of this type.
    EXPECT_EQ(Vant::ToUint(crystal.GetResourceTypeHash()), 0x23C865CCu);

    World world;
    ASSERT_TRUE(world.RegisterComponentManager<Marrowlance::ResourceManufactureHolderComponent>(nullptr));
    ASSERT_TRUE(world.RegisterComponentManager<Vant::TimerComponent>(nullptr));
    Vant::ComponentIdRegistry& ids = world.GetEcs().GetComponentIdRegistry();
    const auto holderId =
        static_cast<std::int32_t>(ids.GetOrAddId(Vant::TypeHashOf<Marrowlance::ResourceManufactureHolderComponent>()));
    const auto timerId = static_cast<std::int32_t>(ids.GetOrAddId(Vant::TypeHashOf<Vant::TimerComponent>()));

    Marrowlance::ResourceManufactureHolderComponent value;
    value.resource = Marrowlance::GameplayResourceDefHolder(&crystal);
    value.checked = true;
    const Entity first = world.CreateEntity();
    auto* stored = static_cast<Marrowlance::ResourceManufactureHolderComponent*>(
        world.AddComponent(first, holderId, &value, false));
    ASSERT_NE(stored, nullptr);
    const Entity second = world.CreateEntity();
    auto* copied = static_cast<Marrowlance::ResourceManufactureHolderComponent*>(
        world.AddComponent(second, holderId, stored, false));
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(world.GetEcs().AddComponentDefault(first, timerId), nullptr);

    for (const Entity e : {first, second}) {
        const auto* holder = world.GetComponentForWrite<Marrowlance::ResourceManufactureHolderComponent>(e);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->resource.Get(), &crystal);
        EXPECT_EQ(holder->resource, value.resource);
        EXPECT_TRUE(holder->checked);
    }
    EXPECT_TRUE(world.GetEcs().DestroyEntity(first));
    EXPECT_TRUE(world.GetEcs().DestroyEntity(second));
    EXPECT_EQ(crystal.GetName(), Vant::UtfString("crystal"));
}

// The store moves the mission state by copying it and destroying the source: afterwards every rule
// and flow has exactly one holder in the store besides the test's own, and destroying the entity
// leaves only the test's.
TEST(GameComponentManagers, MissionStateKeepsOneHolderPerNodeThroughTheStoresMoves) {
    World world;
    ASSERT_TRUE(world.RegisterComponentManager<Marrowlance::MissionSystemComponent>(nullptr));
    ASSERT_TRUE(world.RegisterComponentManager<Vant::TimerComponent>(nullptr));
    Vant::ComponentIdRegistry& ids = world.GetEcs().GetComponentIdRegistry();
    const auto missionId =
        static_cast<std::int32_t>(ids.GetOrAddId(Vant::TypeHashOf<Marrowlance::MissionSystemComponent>()));
    const auto timerId = static_cast<std::int32_t>(ids.GetOrAddId(Vant::TypeHashOf<Vant::TimerComponent>()));

    const auto rule = std::make_shared<Vant::BehaviourNode>();
    const auto flow = std::make_shared<Vant::BehaviourFlowGraph>();
    const auto pending = std::make_shared<Vant::BehaviourFlowGraph>();
    const Entity holder = world.CreateEntity();
    {
        Marrowlance::MissionSystemComponent state;
        state.mission_rules.emplace(Vant::StringHash("rules"), rule);
        state.mission_flows.emplace(Vant::UtfString("intro"), flow);
        state.mission_pending_flows.emplace(Vant::UtfString("outro"), std::make_pair(std::uint64_t{7}, pending));
        ASSERT_NE(world.AddComponent(holder, missionId, &state, true), nullptr);
    }
    // Gaining a component moves the record to another storage group.
    ASSERT_NE(world.GetEcs().AddComponentDefault(holder, timerId), nullptr);

    const auto* moved = world.GetComponentForWrite<Marrowlance::MissionSystemComponent>(holder);
    ASSERT_NE(moved, nullptr);
    ASSERT_EQ(moved->mission_rules.size(), 1u);
    EXPECT_EQ(moved->mission_rules.begin()->second, rule);
    ASSERT_EQ(moved->mission_flows.size(), 1u);
    EXPECT_EQ(moved->mission_flows.begin()->second, flow);
    ASSERT_EQ(moved->mission_pending_flows.size(), 1u);
    EXPECT_EQ(moved->mission_pending_flows.begin()->second.first, 7u);
    EXPECT_EQ(moved->mission_pending_flows.begin()->second.second, pending);
    for (long count : {rule.use_count(), flow.use_count(), pending.use_count()})
        EXPECT_EQ(count, 2);

    EXPECT_TRUE(world.GetEcs().DestroyEntity(holder));
    for (long count : {rule.use_count(), flow.use_count(), pending.use_count()})
        EXPECT_EQ(count, 1);
}

} // namespace GameComponentManagersTest
