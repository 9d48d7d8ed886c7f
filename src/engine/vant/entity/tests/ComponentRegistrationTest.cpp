#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/ComponentSerializer.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/event/ComponentCreatedEvent.h"
#include "engine/vant/entity/event/ComponentRemovedEvent.h"
#include "engine/vant/entity/event/EntityEventRecords.h"
#include "engine/vant/entity/event/EventDispatchSystem.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace ComponentRegistrationTest {

using Vant::ComponentManagerBase;
using Vant::Entity;
using Vant::World;

struct RegPlain {
    float x = 0, y = 0;
};
struct RegEmpty {};
struct RegOther {
    int value = 0;
};

template <class T> std::int32_t IdIn(Vant::EcsBase& store) {
    return static_cast<std::int32_t>(store.GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<T>()));
}

// What the store registration puts on the manager, for a plain value, a value that owns memory
// (its operations must construct, copy, move and destroy it) and a type without data.
TEST(ComponentTypeRegistration, TheManagerGetsTheTypesOperationsIdMaskAndHash) {
    Vant::Ecs store;
    store.GetComponentIdRegistry().GetOrAddId(Vant::MakeTypeHash("RegTouchedFirst"));
    auto manager = Vant::MakeShared<Vant::ComponentManager<VantTest::Counted>>(Vant::GetAllocatorCore());
    EXPECT_TRUE(Vant::EcsBase::RegisterComponentType<VantTest::Counted>(store, manager));
    EXPECT_TRUE(Vant::EcsBase::RegisterComponentType<RegPlain>(store));
    EXPECT_TRUE(Vant::EcsBase::RegisterComponentType<RegEmpty>(store));

    struct Case {
        const char* what;
        std::int32_t id;
        Vant::TypeHash hash;
        std::uint32_t size;
    };
    const Case cases[] = {
        {"owning", 1, Vant::TypeHashOf<VantTest::Counted>(), sizeof(VantTest::Counted)},
        {"plain", 2, Vant::TypeHashOf<RegPlain>(), sizeof(RegPlain)},
        {"dataless", 3, Vant::TypeHashOf<RegEmpty>(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ComponentManagerBase* filed = store.GetComponentManager(c.id);
        ASSERT_NE(filed, nullptr);
        EXPECT_EQ(filed->GetComponentId(), c.id);
        EXPECT_EQ(filed->GetTypeHash(), c.hash);
        EXPECT_EQ(filed->GetComponentSize(), c.size);
        EXPECT_EQ(filed->GetComponentMask(), Vant::ComponentMask::Of(static_cast<std::uint32_t>(c.id)));
        EXPECT_EQ(store.FindComponentManager(c.hash), filed);
    }
    EXPECT_EQ(store.GetComponentManager(1), manager.get());
    EXPECT_EQ(manager.use_count(), 2);

    // The owning type's operations through the store: a value made, copied, and every cell freed.
    VantTest::Counted::ResetCounts();
    {
        const Entity e = store.CreateEntity();
        ASSERT_NE(store.AddComponentDefault(e, 1), nullptr);
        store.AddComponentDefault(e, 2); // moves the owning value to another group
        EXPECT_EQ(VantTest::Counted::liveCells, 1);
        store.DestroyEntity(e);
    }
    EXPECT_EQ(VantTest::Counted::liveCells, 0);
}

// A manager that records what registration had done when the world attached it.
class RegRecordingManager : public Vant::ComponentManager<RegPlain> {
public:
    void AttachToWorld(World* world) override {
        attachedTo = world;
        busAtAttach = GetBus() != nullptr;
        observersAtAttach = {GetCreatedObservers().GetCount(), GetRemovedObservers().GetCount(),
                             GetMovedObservers().GetCount()};
        filedAtAttach = world->GetEcs().FindComponentManager(Vant::TypeHashOf<RegPlain>()) != nullptr;
        serializedAtAttach = world->GetComponentSerializer().GetComponentId(Vant::TypeHashOf<RegPlain>()) >= 0;
    }
    World* attachedTo = nullptr;
    bool busAtAttach = false;
    std::vector<std::size_t> observersAtAttach;
    bool filedAtAttach = true;
    bool serializedAtAttach = true;
};

// Registration binds the manager to the buses and gives it the world's three observers before it
// attaches; only then is the type filed in the store and in the serializer, and the argument's
// reference is let go.
TEST(WorldComponentRegistration, StepsRunInOrder) {
    World world;
    world.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::MakeTypeHash("RegTouchedBefore"));
    auto manager = Vant::MakeShared<RegRecordingManager>(Vant::GetAllocatorCore());
    EXPECT_TRUE(world.RegisterComponentManager<RegPlain>(manager));

    EXPECT_EQ(manager->attachedTo, &world);
    EXPECT_TRUE(manager->busAtAttach);
    EXPECT_EQ(manager->observersAtAttach, (std::vector<std::size_t>{1, 1, 1}));
    EXPECT_FALSE(manager->filedAtAttach);
    EXPECT_FALSE(manager->serializedAtAttach);

    EXPECT_EQ(manager->GetCreatedObservers().GetEntries()[0].handle, 1u);
    EXPECT_EQ(world.GetEcs().GetComponentManager(1), manager.get());
    EXPECT_EQ(manager->GetComponentId(), 1);
    EXPECT_EQ(world.GetComponentSerializer().GetComponentId(Vant::TypeHashOf<RegPlain>()), 1);
    EXPECT_EQ(manager.use_count(), 2); // the store's and ours
}

// Creating or removing a registered component queues one event at the id's address on the
// component bus and one on the system bus, delivered at dispatch; a row move queues none.
TEST(WorldComponentRegistration, CreationsAndRemovalsBecomeEvents) {
    Vant::RegisterEntityEventRecords(*Vant::TypeRegistry::GetInstance());
    World world;
    ASSERT_TRUE(world.RegisterComponentManager<RegPlain>(ComponentManagerBase::Create()));
    ASSERT_TRUE(world.RegisterComponentManager<RegOther>(ComponentManagerBase::Create()));
    const std::int32_t plain = IdIn<RegPlain>(world.GetEcs());
    const std::int32_t other = IdIn<RegOther>(world.GetEcs());
    Vant::WorldEventBuses& buses = world.GetEntityEventBus();

    std::vector<std::string> seen;
    auto note = [&seen](const char* where, const auto& event) {
        seen.push_back(std::string(where) + " " + std::to_string(event.GetEntity().GetHandle()) + " " +
                       std::to_string(event.m_componentId));
    };
    Vant::WorldEventNode systemNode;
    Vant::WorldEventNode::AttachToBus(&buses, &systemNode);
    systemNode.Subscribe<Vant::ComponentCreatedEvent>([&](Vant::ComponentCreatedEvent& ev) { note("system+", ev); });
    systemNode.Subscribe<Vant::ComponentRemovedEvent>([&](Vant::ComponentRemovedEvent& ev) { note("system-", ev); });
    Vant::EventNodeAddressPolicyId<Vant::EventBus<Vant::ComponentEventBusTraits>, int> plainNode;
    plainNode.SetBus(&buses.GetComponentBus());
    plainNode.SetAddress(plain);
    plainNode.Subscribe<Vant::ComponentCreatedEvent>([&](Vant::ComponentCreatedEvent& ev) { note("plain+", ev); });
    plainNode.Subscribe<Vant::ComponentRemovedEvent>([&](Vant::ComponentRemovedEvent& ev) { note("plain-", ev); });

    const Entity e = world.CreateEntity();
    ASSERT_NE(world.GetEcs().AddComponentDefault(e, plain), nullptr);
    ASSERT_NE(world.GetEcs().AddComponentDefault(e, other), nullptr); // moves the plain value
    ASSERT_TRUE(world.GetEcs().RemoveComponent(e, plain));
    EXPECT_TRUE(seen.empty());

    Vant::EventDispatchSystem::Update(buses, 0.0f);
    const std::string h = std::to_string(e.GetHandle());
    const std::string p = std::to_string(plain);
    const std::string o = std::to_string(other);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"system+ " + h + " " + p, "system+ " + h + " " + o, "system- " + h + " " + p,
                                        "plain+ " + h + " " + p, "plain- " + h + " " + p}));
}

// A type that would get id 256 is refused before anything changes: the manager stays unbound and
// without observers, and neither the store nor the serializer hears of it.
TEST(WorldComponentRegistration, AnIdBeyondTheLimitChangesNothing) {
    World world;
    for (int i = 0; i < 256; ++i)
        world.GetEcs().GetComponentIdRegistry().GetOrAddId(
            Vant::MakeTypeHash(("RegFiller" + std::to_string(i)).c_str()));
    auto manager = Vant::MakeShared<RegRecordingManager>(Vant::GetAllocatorCore());
    {
        VantTest::LogCapture quiet;
        try {
            world.RegisterComponentManager<RegPlain>(manager);
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "invalid bitset position");
        }
        const std::string log = quiet.Take();
        EXPECT_NE(log.find("RegPlain"), std::string::npos) << log;
    }
    EXPECT_EQ(manager->attachedTo, nullptr);
    EXPECT_EQ(manager->GetBus(), nullptr);
    EXPECT_EQ(manager->GetCreatedObservers().GetCount(), 0u);
    EXPECT_EQ(manager->GetRemovedObservers().GetCount(), 0u);
    EXPECT_EQ(manager.use_count(), 1);
    EXPECT_EQ(world.GetEcs().FindComponentManager(Vant::TypeHashOf<RegPlain>()), nullptr);
    EXPECT_EQ(world.GetComponentSerializer().GetComponentId(Vant::TypeHashOf<RegPlain>()), -1);

    Vant::Ecs store;
    for (int i = 0; i < 256; ++i)
        store.GetComponentIdRegistry().GetOrAddId(Vant::MakeTypeHash(("RegFiller" + std::to_string(i)).c_str()));
    EXPECT_THROW(Vant::EcsBase::RegisterComponentType<RegPlain>(store), std::out_of_range);
    EXPECT_TRUE(store.GetRegistrationOrder().empty());
}

} // namespace ComponentRegistrationTest
