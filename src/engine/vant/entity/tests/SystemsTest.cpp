#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/GroupSystem.h"
#include "engine/vant/entity/InOrderWorldExecutor.h"
#include "engine/vant/entity/LambdaSystem.h"
#include "engine/vant/entity/StorageGroupRemovalSystem.h"
#include "engine/vant/entity/SyncPointSystem.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/SystemComponents.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldExecutor.h"
#include "engine/vant/entity/event/ComponentCreatedEvent.h"
#include "engine/vant/entity/event/EntityEventRecords.h"
#include "engine/vant/entity/event/EventDispatchSystem.h"
#include "engine/vant/entity/event/HourEvent.h"
#include "engine/vant/entity/tests/WorldTestSupport.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/BinarySerializer.h"

namespace SystemsTest {

using Vant::ComponentMask;
using Vant::Entity;
using Vant::System;
using Vant::World;

template <class T, class... Args> Vant::SharedPtr<T> MakeSystem(Args&&... args) {
    return Vant::MakeShared<T>(Vant::GetAllocatorCore(), std::forward<Args>(args)...);
}

template <class T, class... Args> Vant::UniquePtr<System> MakeChild(Args&&... args) {
    return Vant::MakeUnique<T>(Vant::GetAllocatorCore(), std::forward<Args>(args)...);
}

struct Crate {
    int count = 0;
};

// Notes its starts, and records the destruction of `victim` when it starts.
class StartingSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(StartingSystem)
    void OnStart() override {
        ++starts;
        if (victim.IsValid())
            GetCommandBuffer().DestroyEntity(victim);
    }
    int starts = 0;
    Entity victim;
};

class StartingGroup : public Vant::GroupSystem {
public:
    VANT_SELF_AWARE_TYPE(StartingGroup)
    void OnStart() override { ++starts; }
    int starts = 0;
};

// A task named at construction that adds the given dependency names in Init.
class NamedSystem : public System {
public:
    NamedSystem(const char* name, std::vector<std::string> dependencies)
        : m_name(name), m_dependencies(std::move(dependencies)) {}
    const char* GetTypeName() const override { return m_name; }
    Vant::TypeHash GetTypeHash() const override { return Vant::MakeTypeHash(m_name); }
    void Init(World&) override {
        for (const std::string& name : m_dependencies)
            AddDependency(name.data(), name.size());
    }

private:
    const char* m_name;
    std::vector<std::string> m_dependencies;
};

class ThrowingInit : public System {
public:
    explicit ThrowingInit(int* destroyed) : m_destroyed(destroyed) {}
    ~ThrowingInit() override { ++*m_destroyed; }
    void Init(World&) override { throw std::runtime_error("no init"); }

private:
    int* m_destroyed;
};

// Keeps the calls an executor builder makes.
class RecordingExecutor : public Vant::WorldExecutor {
public:
    struct Call {
        System* system;
        bool withDependencies;
        std::vector<System*> dependencies;
    };
    void AddSystem(System* system) override { calls.push_back(Call{system, false, {}}); }
    void AddSystemWithDependencies(System* system, Vant::Vector<System*> dependencies) override {
        calls.push_back(Call{system, true, std::vector<System*>(dependencies.begin(), dependencies.end())});
    }
    void Execute(float) override {}
    std::vector<Call> calls;
};

std::vector<System*> Sorted(std::vector<System*> list) {
    std::sort(list.begin(), list.end(), std::less<System*>());
    return list;
}

TEST(SystemKinds, NamesHashesTaskNamesAndMasks) {
    const ComponentMask full = ComponentMask::Full();
    const ComponentMask none;
    auto lambda = MakeSystem<Vant::LambdaSystem>("advance", [](float) {});
    struct Case {
        Vant::SharedPtr<System> system;
        const char* typeName;
        std::uint32_t hash;
        const char* taskName;
        ComponentMask masks;
    };
    const Case cases[] = {
        {MakeSystem<System>(), "System", 0x8F3184BCu, "System", full},
        {MakeSystem<Vant::GroupSystem>(), "GroupSystem", 0x0C2C0805u, "GroupSystem", none},
        {lambda, "System", 0x8F3184BCu, "advance", full},
        {MakeSystem<Vant::SyncPointSystem>(), "SyncPointSystem", 0xE6447325u, "SyncPointSystem", full},
        {MakeSystem<Vant::StorageGroupRemovalSystem>(), "StorageGroupRemovalSystem", 0xB4F391A2u,
         "StorageGroupRemovalSystem", full},
        {MakeSystem<Vant::EventDispatchSystem>(), "EventDispatchSystem", 0xCB61000Cu, "EventDispatchSystem", full},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.system->GetTypeName(), c.typeName);
        EXPECT_EQ(c.system->GetTypeHash(), Vant::TypeHash(c.hash)) << c.typeName;
        EXPECT_STREQ(c.system->GetTaskName(), c.taskName);
        EXPECT_EQ(c.system->GetReadMask(), c.masks) << c.taskName;
        EXPECT_EQ(c.system->GetWriteMask(), c.masks) << c.taskName;
        EXPECT_EQ(c.system->GetSubTaskCount(), 0) << c.taskName;
    }
}

TEST(SystemKinds, TheRegistryFilesGroupSystemWithSystemAsBase) {
    Vant::TypeRegistry registry;
    Vant::RegisterSystemType(registry);
    Vant::RegisterGroupSystemType(registry);
    const Vant::Type* group = registry.FindTypeByName("GroupSystem");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->GetBase(), nullptr);
    EXPECT_EQ(group->GetBase(), registry.FindTypeByName("System"));
    void* memory = ::operator new(group->GetSize(), std::align_val_t(group->GetAlignment()));
    group->GetConstruct()(memory);
    EXPECT_TRUE(static_cast<System*>(memory)->GetReadMask().IsEmpty());
    group->GetDestroy()(memory);
    ::operator delete(memory, std::align_val_t(group->GetAlignment()));
}

TEST(SystemKinds, AnEmptyLambdaBodyThrowsBadFunctionCall) {
    Vant::LambdaSystem system("update", nullptr);
    EXPECT_THROW(system.Update(0.1f), std::bad_function_call);
    float seen = 0.0f;
    Vant::LambdaSystem counting("update", [&seen](float dt) { seen += dt; });
    Vant::InOrderWorldExecutor::ImmediateExecutionContext context;
    counting.Update(0.25f, context);
    EXPECT_EQ(seen, 0.25f);
}

// The start runs OnStart once and plays back what was recorded so far; a group starts each of its
// sub-systems once even when they are also started directly.
TEST(SystemStart, StartRunsOnceAndPlaysBackTheCommandsRecordedSoFar) {
    World world;
    const Entity doomed = world.CreateEntity();
    auto system = MakeSystem<StartingSystem>();
    system->victim = doomed;
    ASSERT_TRUE(world.AddSystem(system));
    system->Start();
    EXPECT_EQ(system->starts, 1);
    EXPECT_FALSE(world.IsAlive(doomed));
    EXPECT_TRUE(system->GetOwnCommandBuffer().IsEmpty());
    system->Start();
    EXPECT_EQ(system->starts, 1);
    EXPECT_TRUE(system->IsStarted());

    auto group = MakeSystem<StartingGroup>();
    ASSERT_TRUE(world.AddSystem(group));
    auto* first = static_cast<StartingSystem*>(group->AddSubSystem(MakeChild<StartingSystem>()));
    auto* second = static_cast<StartingSystem*>(group->AddSubSystem(MakeChild<StartingSystem>()));
    first->Start(); // as the executor does for a sub-task it holds
    group->Start();
    group->Start();
    second->Start();
    EXPECT_EQ(group->starts, 1);
    EXPECT_EQ(first->starts, 1);
    EXPECT_EQ(second->starts, 1);
}

// A system that records through an override buffer leaves the playback to the buffer's owner.
TEST(SystemCommands, OwnBufferPlaysInPostUpdateOverrideBufferAtTheSyncPoint) {
    World world;
    auto sync = MakeSystem<Vant::SyncPointSystem>();
    auto own = MakeSystem<StartingSystem>();
    auto redirected = MakeSystem<Vant::GroupSystem>();
    ASSERT_TRUE(world.AddSystem(sync));
    ASSERT_TRUE(world.AddSystem(own));
    ASSERT_TRUE(world.AddSystem(redirected));
    Vant::SharedPtr<Vant::EntityCommandBuffer> buffer = sync->CreateCommandBufferFor(redirected.get());
    EXPECT_EQ(buffer->GetOwner(), redirected.get());
    EXPECT_EQ(buffer->GetWorld(), &world);
    ASSERT_EQ(sync->GetBuffers().size(), 1u);
    EXPECT_EQ(sync->GetBuffers()[0].system, redirected.get());
    redirected->SetCommandBuffer(buffer);
    buffer.reset(); // the sync point keeps it

    Vant::Ecs& ecs = world.GetEcs();
    const std::uint32_t v0 = ecs.GetChangeVersion();
    own->PostUpdate(); // nothing recorded
    EXPECT_EQ(ecs.GetChangeVersion(), v0);

    const Entity a = world.CreateEntity();
    const Entity b = world.CreateEntity();
    own->GetCommandBuffer().DestroyEntity(a);
    redirected->GetCommandBuffer().DestroyEntity(b);
    own->PostUpdate();
    EXPECT_EQ(ecs.GetChangeVersion(), v0 + 1);
    EXPECT_FALSE(world.IsAlive(a));
    redirected->PostUpdate();
    EXPECT_EQ(ecs.GetChangeVersion(), v0 + 1);
    EXPECT_TRUE(world.IsAlive(b));

    sync->Update(0.0f);
    EXPECT_FALSE(world.IsAlive(b));
    EXPECT_TRUE(sync->GetBuffers()[0].buffer->IsEmpty());
    // Bound and ready for the next step.
    const Entity c = world.CreateEntity();
    redirected->GetCommandBuffer().DestroyEntity(c);
    sync->Update(0.0f);
    EXPECT_FALSE(world.IsAlive(c));
}

TEST(SystemTree, AddSubSystemAdoptsAndAThrowingInitKeepsNothing) {
    World world;
    auto group = MakeSystem<Vant::GroupSystem>();
    auto plain = MakeSystem<StartingSystem>();
    ASSERT_TRUE(world.AddSystem(group));
    ASSERT_TRUE(world.AddSystem(plain));
    System* child = group->AddSubSystem(MakeChild<StartingSystem>());
    System* loose = plain->AddSubSystem(MakeChild<StartingSystem>());
    EXPECT_EQ(child->GetWorld(), &world);
    EXPECT_EQ(child->GetParent(), group.get());
    EXPECT_EQ(child->GetOwnCommandBuffer().GetWorld(), &world);
    EXPECT_EQ(loose->GetParent(), nullptr); // only groups make children report to them
    EXPECT_EQ(group->GetSubTaskCount(), 1);

    int destroyed = 0;
    EXPECT_THROW(group->AddSubSystem(MakeChild<ThrowingInit>(&destroyed)), std::runtime_error);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(group->GetSubSystems().size(), 1u);
}

TEST(SystemSchedule, DependencyNamesResolveAgainstTheWorldAndMissesStayNullEntries) {
    World world;
    auto transform = MakeSystem<NamedSystem>("TransformSystem", std::vector<std::string>{});
    auto planner = MakeSystem<NamedSystem>("PlannerSystem", std::vector<std::string>{});
    ASSERT_TRUE(world.AddSystem(transform));
    ASSERT_TRUE(world.AddSystem(planner));
    System* update = planner->AddSubSystem(MakeChild<Vant::LambdaSystem>("update", [](float) {}));
    auto extra = MakeSystem<System>();

    struct Case {
        const char* name;
        std::vector<std::string> names;
        std::vector<System*> extra;
        bool withDependencies;
        std::vector<System*> expected;
    };
    const Case cases[] = {
        {"NoNames", {}, {}, false, {}},
        {"OneMiss", {"Nowhere"}, {}, true, {nullptr}},
        {"TopLevel", {"TransformSystem"}, {}, true, {transform.get()}},
        {"SubTask", {"update"}, {}, true, {update}},
        {"ExtraOnly", {}, {extra.get()}, true, {extra.get()}},
        // Sorted by address, duplicates dropped, misses folded into one null entry.
        {"Mixed",
         {"TransformSystem", "Nowhere", "update", "TransformSystem", "Elsewhere"},
         {extra.get(), update},
         true,
         Sorted({nullptr, transform.get(), update, extra.get()})},
    };
    for (const Case& c : cases) {
        auto system = MakeSystem<NamedSystem>(c.name, c.names);
        ASSERT_TRUE(world.AddSystem(system)) << c.name;
        RecordingExecutor executor;
        Vant::Vector<System*> dependencies(c.extra.begin(), c.extra.end());
        system->ScheduleTasks(executor, dependencies);
        ASSERT_EQ(executor.calls.size(), 1u) << c.name;
        EXPECT_EQ(executor.calls[0].system, system.get()) << c.name;
        EXPECT_EQ(executor.calls[0].withDependencies, c.withDependencies) << c.name;
        EXPECT_EQ(executor.calls[0].dependencies, c.expected) << c.name;
    }
}

TEST(SystemSchedule, AGroupChainsItsSubSystemsAfterItsOwnDependencies) {
    World world;
    auto group = MakeSystem<Vant::GroupSystem>();
    ASSERT_TRUE(world.AddSystem(group));
    System* a = group->AddSubSystem(MakeChild<Vant::LambdaSystem>("a", [](float) {}));
    System* b = group->AddSubSystem(MakeChild<Vant::LambdaSystem>("b", [](float) {}));
    System* c = group->AddSubSystem(MakeChild<Vant::LambdaSystem>("c", [](float) {}));
    auto d = MakeSystem<System>();
    RecordingExecutor executor;
    Vant::Vector<System*> dependencies;
    dependencies.push_back(d.get());
    group->ScheduleTasks(executor, dependencies);
    ASSERT_EQ(executor.calls.size(), 4u);
    const std::pair<System*, std::vector<System*>> expected[] = {
        {group.get(), {d.get()}}, {a, {d.get()}}, {b, {a}}, {c, {b}}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(executor.calls[i].system, expected[i].first) << i;
        EXPECT_TRUE(executor.calls[i].withDependencies) << i;
        EXPECT_EQ(executor.calls[i].dependencies, expected[i].second) << i;
    }

    // Without dependencies the group and its first sub-system follow whatever was added before.
    RecordingExecutor bare;
    group->ScheduleTasks(bare, {});
    ASSERT_EQ(bare.calls.size(), 4u);
    EXPECT_FALSE(bare.calls[0].withDependencies);
    EXPECT_FALSE(bare.calls[1].withDependencies);
    EXPECT_EQ(bare.calls[2].dependencies, std::vector<System*>{a});
}

TEST(SystemKinds, StorageGroupRemovalDropsAnEmptiedGroup) {
    World world;
    const std::int32_t crate = VantTest::RegisterInWorld<Crate>(world, false);
    const Entity e = world.CreateEntity();
    ASSERT_NE(world.GetEcs().AddComponentDefault(e, crate), nullptr);
    ASSERT_EQ(world.GetEcs().GetGroupCount(), 1u);
    auto removal = MakeSystem<Vant::StorageGroupRemovalSystem>();
    ASSERT_TRUE(world.AddSystem(removal));
    Vant::InOrderWorldExecutor executor;
    executor.AddSystem(removal.get());
    executor.Execute(0.1f);
    EXPECT_EQ(world.GetEcs().GetGroupCount(), 1u); // still holds a row
    world.DestroyEntity(e);
    executor.Execute(0.1f);
    EXPECT_EQ(world.GetEcs().GetGroupCount(), 0u);
}

TEST(SystemKinds, EventDispatchRunsTheWorldsBusesInItsUpdate) {
    Vant::RegisterEntityEventRecords(*Vant::TypeRegistry::GetInstance());
    World world;
    const std::int32_t crate = VantTest::RegisterInWorld<Crate>(world);
    Vant::WorldEventNode listener;
    Vant::WorldEventNode::AttachToBus(&world.GetEntityEventBus(), &listener);
    std::vector<std::int32_t> seen;
    listener.Subscribe<Vant::ComponentCreatedEvent>(
        [&seen](Vant::ComponentCreatedEvent& event) { seen.push_back(event.m_componentId); });
    auto dispatch = MakeSystem<Vant::EventDispatchSystem>();
    ASSERT_TRUE(world.AddSystem(dispatch));
    const Entity e = world.CreateEntity();
    ASSERT_NE(world.GetEcs().AddComponentDefault(e, crate), nullptr);
    EXPECT_TRUE(seen.empty());
    Vant::InOrderWorldExecutor executor;
    executor.AddSystem(dispatch.get());
    executor.Execute(0.1f);
    EXPECT_EQ(seen, std::vector<std::int32_t>{crate});
}

// The system's own Pack and Unpack carry its world's waiting events through a save.
TEST(SystemKinds, EventDispatchPacksTheWaitingEventsOfItsWorld) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    const Vant::Type* hourType = registry.FindTypeByName("HourEvent");
    if (!hourType || hourType->GetFields().empty())
        Vant::RegisterEntityEventRecords(registry);
    World saved;
    World loaded;
    auto savedDispatch = MakeSystem<Vant::EventDispatchSystem>();
    auto loadedDispatch = MakeSystem<Vant::EventDispatchSystem>();
    ASSERT_TRUE(saved.AddSystem(savedDispatch));
    ASSERT_TRUE(loaded.AddSystem(loadedDispatch));
    saved.GetEntityEventBus().GetSystemBus().GetOrCreateQueue<Vant::HourEvent>();
    loaded.GetEntityEventBus().GetSystemBus().GetOrCreateQueue<Vant::HourEvent>();
    Vant::HourEvent hour;
    hour.m_entity = Entity(3);
    hour.m_hour = 17;
    saved.GetEntityEventBus().GetSystemBus().Post<Vant::HourEvent>({}, &hour, 1);

    Vant::MemoryStream stream;
    {
        Vant::BinarySerializer writer(stream, Vant::Serializer::kWriting);
        static_cast<System&>(*savedDispatch).Pack(writer);
    }
    stream.Seek(0, 0);
    {
        Vant::BinarySerializer reader(stream, Vant::Serializer::kReading);
        static_cast<System&>(*loadedDispatch).Unpack(reader);
    }
    Vant::WorldEventNode listener;
    Vant::WorldEventNode::AttachToBus(&loaded.GetEntityEventBus(), &listener);
    std::vector<int> hours;
    listener.Subscribe<Vant::HourEvent>([&hours](Vant::HourEvent& event) { hours.push_back(event.m_hour); });
    loadedDispatch->Update(0.1f);
    EXPECT_EQ(hours, std::vector<int>{17});
}

struct Hatch {
    int open = 0;
};
struct Lamp {
    float glow = 0.0f;
};

// Owns Crate and Hatch, and hears hour events only for entities that hold both.
class HatchSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(HatchSystem)
    void Init(World& world) override {
        OwnComponents<Crate, Hatch>(world);
        RequireComponents<Crate, Hatch>(world);
        SubscribeForRequired<Vant::HourEvent>([this](Vant::HourEvent& event) { heard.push_back(event.GetEntity()); });
    }
    std::vector<Entity> heard;
};

class LampSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(LampSystem)
    void Init(World& world) override { OwnComponents<Hatch, Lamp>(world); }
};

TEST(SystemComponents, OwnedTypesGetOneManagerEachAndBecomeTheWriteMask) {
    World world;
    auto hatches = MakeSystem<HatchSystem>();
    auto lamps = MakeSystem<LampSystem>();
    ASSERT_TRUE(world.AddSystem(hatches));
    Vant::Ecs& ecs = world.GetEcs();
    Vant::ComponentManagerBase* hatchManager = ecs.FindComponentManager(Vant::TypeHashOf<Hatch>());
    ASSERT_NE(hatchManager, nullptr);
    ASSERT_NE(ecs.FindComponentManager(Vant::TypeHashOf<Crate>()), nullptr);
    ASSERT_TRUE(world.AddSystem(lamps));
    EXPECT_EQ(ecs.FindComponentManager(Vant::TypeHashOf<Hatch>()), hatchManager); // not registered twice
    ASSERT_NE(ecs.FindComponentManager(Vant::TypeHashOf<Lamp>()), nullptr);

    EXPECT_EQ(hatches->GetWriteMask(), (world.MakeSignature<Crate, Hatch>()));
    EXPECT_EQ(lamps->GetWriteMask(), (world.MakeSignature<Hatch, Lamp>()));
    EXPECT_EQ(hatches->GetReadMask(), ComponentMask::Full()); // left as it was
    EXPECT_EQ(lamps->GetRequiredComponents(), ComponentMask());
    EXPECT_EQ(hatches->GetRequiredComponents(), (world.MakeSignature<Crate, Hatch>()));
}

TEST(SystemComponents, FilteredHandlersHearOnlyEntitiesWithEveryRequiredType) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    const Vant::Type* hourType = registry.FindTypeByName("HourEvent");
    if (!hourType || hourType->GetFields().empty())
        Vant::RegisterEntityEventRecords(registry);
    World world;
    auto hatches = MakeSystem<HatchSystem>();
    ASSERT_TRUE(world.AddSystem(hatches));
    Vant::Ecs& ecs = world.GetEcs();
    const std::int32_t crate = ecs.GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<Crate>());
    const std::int32_t hatch = ecs.GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<Hatch>());
    const Entity both = world.CreateEntity();
    const Entity onlyCrate = world.CreateEntity();
    const Entity dead = world.CreateEntity();
    for (Entity e : {both, dead}) {
        ASSERT_NE(ecs.AddComponentDefault(e, crate), nullptr);
        ASSERT_NE(ecs.AddComponentDefault(e, hatch), nullptr);
    }
    ASSERT_NE(ecs.AddComponentDefault(onlyCrate, crate), nullptr);
    world.DestroyEntity(dead);
    for (Entity e : {onlyCrate, both, dead}) {
        Vant::HourEvent hour;
        hour.m_entity = e;
        world.GetEntityEventBus().GetSystemBus().Post<Vant::HourEvent>({}, &hour, 1);
    }
    world.GetEntityEventBus().Update(0.1f);
    EXPECT_EQ(hatches->heard, std::vector<Entity>{both});
}

} // namespace SystemsTest
