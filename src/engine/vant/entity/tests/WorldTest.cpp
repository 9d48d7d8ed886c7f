#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/vant/entity/ComponentManager.h"
#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldSystems.h"
#include "engine/vant/entity/event/ComponentCreatedEvent.h"
#include "engine/vant/entity/event/ComponentRemovedEvent.h"
#include "engine/vant/entity/event/EntityEventRecords.h"
#include "engine/vant/entity/event/EventDispatchSystem.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "engine/vant/entity/tests/WorldTestSupport.h"
#include "vuz/vant/event/EntityEventNode.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeInstance.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace WorldTest {

using Vant::ComponentCreatedEvent;
using Vant::ComponentRemovedEvent;
using Vant::Entity;
using Vant::System;
using Vant::World;

struct Hull {
    float integrity = 1.0f;
};
struct Cargo {
    int crates = 0;
};

// Counts its Init calls and its destruction.
class CountingSystem : public System {
public:
    explicit CountingSystem(int* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~CountingSystem() override {
        if (m_destroyed)
            ++*m_destroyed;
    }
    VANT_SELF_AWARE_TYPE(CountingSystem)
    void Init(World& world) override {
        ++inits;
        initWorld = &world;
    }
    int inits = 0;
    World* initWorld = nullptr;

private:
    int* m_destroyed;
};

class NamedTask : public System {
public:
    explicit NamedTask(const char* name) : m_name(name) {}
    const char* GetTaskName() const override { return m_name; }

private:
    const char* m_name;
};

// Adopts sub-tasks in its Init: "prepare" with "update" under it, then "update".
class PlannerSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(PlannerSystem)
    void Init(World&) override {
        System* prepare = AddSubSystem(Vant::MakeUnique<NamedTask>(Vant::GetAllocatorCore(), "prepare"));
        nestedUpdate = prepare->AddSubSystem(Vant::MakeUnique<NamedTask>(Vant::GetAllocatorCore(), "update"));
        laterUpdate = AddSubSystem(Vant::MakeUnique<NamedTask>(Vant::GetAllocatorCore(), "update"));
    }
    System* nestedUpdate = nullptr;
    System* laterUpdate = nullptr;
};

class AbsentSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(AbsentSystem)
};

template <class T, class... Args> Vant::SharedPtr<T> Make(Args&&... args) {
    return Vant::MakeShared<T>(Vant::GetAllocatorCore(), std::forward<Args>(args)...);
}

TEST(WorldSystems, ASecondSystemOfANameIsRefusedAndReleased) {
    World world;
    int destroyed = 0;
    auto first = Make<CountingSystem>(&destroyed);
    CountingSystem* kept = first.get();
    EXPECT_TRUE(world.AddSystem(first));
    first.reset();
    EXPECT_FALSE(world.AddSystem(Make<CountingSystem>(&destroyed)));
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(world.GetSystems().size(), 1u);
    EXPECT_EQ(world.GetSystem(kept->GetTypeHash()), kept);
    EXPECT_EQ(world.GetSystem<CountingSystem>(), kept);

    // Joining: the world set, the node on the world's system bus, the own buffer bound, Init once.
    EXPECT_EQ(kept->GetWorld(), &world);
    EXPECT_EQ(kept->GetBus(), &world.GetEntityEventBus().GetSystemBus());
    EXPECT_EQ(kept->GetWorldBuses(), &world.GetEntityEventBus());
    EXPECT_EQ(kept->GetOwnCommandBuffer().GetWorld(), &world);
    EXPECT_EQ(kept->inits, 1);
    EXPECT_EQ(kept->initWorld, &world);

    // Under its own name a second object of the type joins; lookups by type still find the first.
    auto second = Make<CountingSystem>(&destroyed);
    EXPECT_TRUE(world.AddNamedSystem("CountingSystem2", second));
    EXPECT_EQ(world.GetSystem<CountingSystem>(), kept);
    EXPECT_EQ(world.FindSystem("CountingSystem2"), second.get());
    EXPECT_FALSE(world.AddSystem(nullptr));
}

TEST(WorldSystems, GetSystemSeesTopLevelEntriesFindSystemAlsoSubTasks) {
    World world;
    auto planner = Make<PlannerSystem>();
    ASSERT_TRUE(world.AddSystem(planner));
    ASSERT_NE(planner->nestedUpdate, nullptr);

    // Sub-systems join the world like top-level ones.
    EXPECT_EQ(planner->nestedUpdate->GetWorld(), &world);
    EXPECT_EQ(planner->nestedUpdate->GetBus(), &world.GetEntityEventBus().GetSystemBus());

    struct Case {
        const char* name;
        bool recursive;
        System* expected;
    };
    const Case cases[] = {
        {"PlannerSystem", true, planner.get()},
        {"update", true, planner->nestedUpdate}, // depth first: under "prepare" before the later sibling
        {"prepare", true, planner->GetSubSystems()[0].get()},
        {"update", false, nullptr},
        {"Planner", true, nullptr},
        {"", true, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world.FindSystem(c.name, c.recursive), c.expected) << c.name << " " << c.recursive;
    EXPECT_EQ(planner->FindSubSystem("update", false), planner->laterUpdate);

    // A sub-task's class is not a top-level entry; a class the world lacks gives null.
    EXPECT_EQ(world.GetSystem(planner->nestedUpdate->GetTypeHash()), nullptr);
    auto* registry = Vant::TypeRegistry::GetInstance();
    EXPECT_EQ(world.GetSystem<AbsentSystem>(), nullptr);
    const std::size_t types = registry->GetTypeCount();
    ASSERT_NE(registry->FindType(Vant::TypeHashOf<AbsentSystem>()), nullptr);
    EXPECT_EQ(world.GetSystem<AbsentSystem>(), nullptr);
    EXPECT_EQ(registry->GetTypeCount(), types);
}

TEST(WorldSystems, ANewSystemDeclaresEverythingAndPreUpdateRaisesTheVersion) {
    World world;
    auto system = Make<System>();
    EXPECT_EQ(system->GetReadMask(), Vant::ComponentMask::Full());
    EXPECT_EQ(system->GetWriteMask(), Vant::ComponentMask::Full());
    EXPECT_TRUE(system->GetRequiredComponents().IsEmpty());
    EXPECT_EQ(system->GetLastRunVersion(), 0u);
    EXPECT_STREQ(system->GetTaskName(), "System");
    EXPECT_EQ(system->GetTypeHash(), Vant::TypeHash(0x8F3184BCu));
    EXPECT_TRUE(system->GetOwnCommandBuffer().IsEmpty());
    EXPECT_EQ(&system->GetCommandBuffer(), &system->GetOwnCommandBuffer());
    ASSERT_TRUE(world.AddSystem(system));

    const std::uint32_t before = world.GetEcs().GetChangeVersion();
    system->PreUpdate();
    EXPECT_EQ(world.GetEcs().GetChangeVersion(), before + 1);
    system->PostUpdate(); // nothing recorded: no further version
    EXPECT_EQ(world.GetEcs().GetChangeVersion(), before + 1);

    // An override buffer takes the recordings and is bound to the system's world.
    auto buffer = Make<Vant::EntityCommandBuffer>(static_cast<World*>(nullptr));
    system->SetCommandBuffer(buffer);
    EXPECT_EQ(&system->GetCommandBuffer(), buffer.get());
    EXPECT_EQ(buffer->GetWorld(), &world);
}

// The world's component events wait for the dispatch, then reach the world-wide handlers of the
// system bus, the component bus's handlers of that id and the entity bus's handlers of the entity.
TEST(WorldEvents, ComponentEventsAreQueuedOnBothBusesAndDeliveredAtDispatch) {
    // Forwarding to the entity bus asks the process registry whether the type is an entity event.
    Vant::RegisterEntityEventRecords(*Vant::TypeRegistry::GetInstance());
    World world;
    const std::int32_t hull = VantTest::RegisterInWorld<Hull>(world);
    const std::int32_t cargo = VantTest::RegisterInWorld<Cargo>(world);
    Vant::WorldEventBuses& buses = world.GetEntityEventBus();
    Vant::Ecs& ecs = world.GetEcs();
    const Entity e = ecs.CreateEntity();
    const Entity other = ecs.CreateEntity();

    std::vector<std::string> seen;
    auto note = [&seen](const char* where, const auto& event) {
        seen.push_back(std::string(where) + " " + std::to_string(event.GetEntity().GetHandle()) + " " +
                       std::to_string(event.m_componentId));
    };
    Vant::WorldEventNode systemNode;
    Vant::WorldEventNode::AttachToBus(&buses, &systemNode);
    systemNode.Subscribe<ComponentCreatedEvent>([&](ComponentCreatedEvent& ev) { note("system+", ev); });
    systemNode.Subscribe<ComponentRemovedEvent>([&](ComponentRemovedEvent& ev) { note("system-", ev); });
    Vant::EventNodeAddressPolicyId<Vant::EventBus<Vant::ComponentEventBusTraits>, int> hullNode, cargoNode;
    hullNode.SetBus(&buses.GetComponentBus());
    hullNode.SetAddress(hull);
    hullNode.Subscribe<ComponentCreatedEvent>([&](ComponentCreatedEvent& ev) { note("hull+", ev); });
    hullNode.Subscribe<ComponentRemovedEvent>([&](ComponentRemovedEvent& ev) { note("hull-", ev); });
    cargoNode.SetBus(&buses.GetComponentBus());
    cargoNode.SetAddress(cargo);
    cargoNode.Subscribe<ComponentCreatedEvent>([&](ComponentCreatedEvent& ev) { note("cargo+", ev); });
    Vant::EntityEventNode entityNode;
    entityNode.Connect(&buses, e);
    entityNode.Subscribe<ComponentCreatedEvent>([&](ComponentCreatedEvent& ev) { note("entity+", ev); });

    ASSERT_NE(ecs.AddComponentDefault(e, hull), nullptr);
    ASSERT_NE(ecs.AddComponentDefault(other, cargo), nullptr);
    ASSERT_TRUE(ecs.RemoveComponent(e, hull));
    EXPECT_TRUE(seen.empty());

    Vant::EventDispatchSystem::Update(buses, 0.1f);
    const std::string h = std::to_string(e.GetHandle());
    const std::string o = std::to_string(other.GetHandle());
    const std::string hid = std::to_string(hull);
    const std::string cid = std::to_string(cargo);
    const std::vector<std::string> expected = {
        // The system bus first, in posting order; entity events go on to the entity's handlers.
        "system+ " + h + " " + hid, "entity+ " + h + " " + hid, "system+ " + o + " " + cid, "system- " + h + " " + hid,
        // Then the component bus, each id's handlers only.
        "hull+ " + h + " " + hid, "cargo+ " + o + " " + cid, "hull- " + h + " " + hid};
    EXPECT_EQ(seen, expected);

    seen.clear();
    Vant::EventDispatchSystem::Update(buses, 0.1f);
    EXPECT_TRUE(seen.empty());
}

struct WorldGauge {
    int level = 0;
};

// The world's singletons are copies of the given set's instances, not the caller's objects.
TEST(WorldLifetime, TheWorldCopiesTheSingletonsItIsGiven) {
    const Vant::Type& type = *Vant::TypeRegistry::GetInstance()->GetType<WorldGauge>();
    Vant::SingletonSet given;
    Vant::TypeInstanceHolder holder(type);
    static_cast<WorldGauge*>(holder.GetData())->level = 7;
    const void* original = holder.GetData();
    given.insert(std::move(holder));
    World world(Vant::UniquePtr<Vant::WorldCustomizer>(), given);
    const Vant::SingletonSet& own = world.GetEcs().GetSingletons().set;
    ASSERT_EQ(own.size(), 1u);
    const Vant::TypeInstanceHolder& copy = *own.begin();
    EXPECT_EQ(copy.GetTypeHash(), type.GetHash());
    EXPECT_NE(copy.GetData(), original);
    EXPECT_EQ(static_cast<const WorldGauge*>(copy.GetData())->level, 7);
}

TEST(WorldLifetime, AFreshWorldAndItsCustomizer) {
    struct Recorder : Vant::WorldCustomizer {
        explicit Recorder(World** attached) : attached(attached) {}
        void Attach(World& world) override { *attached = &world; }
        World** attached;
    };
    World* attached = nullptr;
    Vant::SingletonSet none;
    World world(Vant::MakeUnique<Recorder>(Vant::GetAllocatorCore(), &attached), none);
    EXPECT_EQ(attached, &world);
    EXPECT_EQ(world.GetEntityCount(), 0);
    EXPECT_EQ(world.GetBus(), &world.GetEntityEventBus().GetSystemBus());
    EXPECT_TRUE(world.GetSystems().empty());

    World plain;
    const Entity e = plain.GetEcs().CreateEntity();
    EXPECT_FALSE(plain.GetCustomizer().GetParent(plain, e).IsValid());
    // The store's own entities do not count as the world's.
    EXPECT_EQ(plain.GetEntityCount(), 0);
    EXPECT_TRUE(plain.IsAlive(e));
}

// Destroying a world tells no removed observer and queues no removed event, and everything bound to
// its buses lets go before they do: systems still held elsewhere and managers shared with a copied
// store outlive it safely (AddressSanitizer reports any touch of the freed buses).
TEST(WorldLifetime, TeardownDetachesWhatOutlivesTheWorld) {
    int removedCalls = 0;
    int handled = 0;
    auto outside = Make<CountingSystem>();
    std::unique_ptr<Vant::Ecs> copy;
    std::int32_t hullId = -1;
    {
        World world;
        const std::int32_t hull = VantTest::RegisterInWorld<Hull>(world);
        hullId = hull;
        world.GetEcs().GetComponentManager(hull)->GetRemovedObservers().Add(
            [&removedCalls](Entity, void*) { ++removedCalls; });
        Vant::ComponentManagerBase* manager = world.GetEcs().GetComponentManager(hull);
        manager->Subscribe<ComponentCreatedEvent>([&handled](ComponentCreatedEvent&) { ++handled; });
        world.Subscribe<ComponentCreatedEvent>([&handled](ComponentCreatedEvent&) { ++handled; });
        ASSERT_TRUE(world.AddSystem(outside));
        outside->Subscribe<ComponentRemovedEvent>([&handled](ComponentRemovedEvent&) { ++handled; });
        for (int i = 0; i < 5; ++i)
            world.GetEcs().AddComponentDefault(world.GetEcs().CreateEntity(), hull);
        Vant::EventDispatchSystem::Update(world.GetEntityEventBus(), 0.0f);
        EXPECT_EQ(handled, 10);
        copy = std::make_unique<Vant::Ecs>(world.GetEcs());
        for (int i = 0; i < 3; ++i)
            world.GetEcs().AddComponentDefault(world.GetEcs().CreateEntity(), hull);
    }
    EXPECT_EQ(removedCalls, 0);
    EXPECT_EQ(outside->GetBus(), nullptr);
    EXPECT_EQ(outside->GetSubSystems().size(), 0u);
    outside.reset();

    // The copy's managers were the world's: detached, without the world's observers, still usable.
    Vant::ComponentManagerBase* shared = copy->GetComponentManager(hullId);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetBus(), nullptr);
    EXPECT_EQ(shared->GetCreatedObservers().GetCount(), 0u);
    Vant::Vector<Entity> entities;
    copy->GetEntities(entities);
    EXPECT_EQ(entities.size(), 5u);
    const Entity e = copy->CreateEntity();
    EXPECT_NE(copy->AddComponentDefault(e, hullId), nullptr);
    EXPECT_TRUE(copy->DestroyEntity(e));
    copy.reset();
}

// The registry makes a default world (do-nothing customizer, empty set) and a bare system.
TEST(WorldLifetime, TheRegistryMakesAndDestroysWorldsAndSystems) {
    Vant::TypeRegistry registry;
    Vant::RegisterWorldType(registry);
    Vant::RegisterSystemType(registry);
    for (const char* name : {"World", "System"}) {
        const Vant::Type* type = registry.FindTypeByName(name);
        ASSERT_NE(type, nullptr) << name;
        ASSERT_NE(type->GetConstruct(), nullptr) << name;
        void* memory = ::operator new(type->GetSize(), std::align_val_t(type->GetAlignment()));
        type->GetConstruct()(memory);
        if (std::string(name) == "World")
            EXPECT_TRUE(static_cast<World*>(memory)->GetSystems().empty());
        else
            EXPECT_EQ(static_cast<System*>(memory)->GetReadMask(), Vant::ComponentMask::Full());
        type->GetDestroy()(memory);
        ::operator delete(memory, std::align_val_t(type->GetAlignment()));
    }
}

} // namespace WorldTest
