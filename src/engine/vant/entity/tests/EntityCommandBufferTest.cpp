#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "engine/vant/entity/tests/WorldTestSupport.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/resource/ResourceHandle.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace EntityCommandBufferTest {

using Vant::ComponentMask;
using Vant::Entity;
using Vant::EntityCommandBuffer;
using Vant::EntityTemplate;
using Vant::SharedPtr;
using Vant::Transform;
using Vant::World;
using VantTest::Counted;

struct EcbValue {
    int value = 0;
};

class EntityCommandBuffers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
        if (registry.GetType<EcbValue>()->GetFields().empty())
            registry.GetType<EcbValue>()->AddField<int>("value", offsetof(EcbValue, value));
    }

    EntityCommandBuffers()
        : world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}), buffer(&world) {
        Counted::ResetCounts();
        countedId = VantTest::RegisterInWorld<Counted>(world);
        world.RegisterComponentManager<EcbValue>(Vant::ComponentManagerBase::Create());
        valueId =
            static_cast<std::int32_t>(world.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<EcbValue>()));
    }

    Entity WithValue(int value) {
        const Entity e = world.CreateEntity();
        static_cast<EcbValue*>(world.GetEcs().AddComponentDefault(e, valueId))->value = value;
        return e;
    }
    Entity Dead() {
        const Entity e = world.CreateEntity();
        world.DestroyEntity(e);
        return e;
    }
    static SharedPtr<EntityTemplate> TemplateWithValue(int value) {
        auto t = Vant::MakeShared<EntityTemplate>(Vant::GetAllocatorCore());
        t->AddComponentAndUnremove<EcbValue>()->value = value;
        return t;
    }

    World world;
    EntityCommandBuffer buffer;
    std::int32_t countedId = -1;
    std::int32_t valueId = -1;
};

TEST_F(EntityCommandBuffers, EmptyUntilRecordedAndAgainAfterPlayback) {
    EXPECT_TRUE(buffer.IsEmpty());
    buffer.RemoveComponent(Entity(), valueId);
    EXPECT_FALSE(buffer.IsEmpty());
    buffer.Execute();
    EXPECT_TRUE(buffer.IsEmpty());
    buffer.Execute();
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.AllocateCommand(EntityCommandBuffer::kPageSize + 1), nullptr);
    EXPECT_TRUE(buffer.IsEmpty());

    EntityCommandBuffer unbound(static_cast<World*>(nullptr));
    EXPECT_EQ(unbound.AddComponent<Counted>(Entity()), nullptr);
}

// Component records: a live entity gets the value moved in, a dead one nothing; either way the
// record's value is destroyed once, and no heap cell is lost or freed twice.
TEST_F(EntityCommandBuffers, ComponentRecordsForLiveAndDeadEntities) {
    const Entity live = WithValue(1), dead = Dead();
    const Entity removeOne = WithValue(2), removeMask = WithValue(3);
    *buffer.AddComponent<Counted>(live)->cell = 11;
    *buffer.AddComponent<Counted>(dead)->cell = 12;
    buffer.RemoveComponent(removeOne, valueId);
    buffer.RemoveComponent(dead, valueId);
    buffer.RemoveComponents(removeMask, ComponentMask::Full());
    buffer.RemoveComponents(dead, ComponentMask::Full());
    EXPECT_EQ(Counted::liveCells, 2);
    EXPECT_EQ(world.GetComponent<Counted>(live), nullptr) << "nothing changes before playback";

    buffer.Execute();
    const auto* added =
        static_cast<const Counted*>(world.GetEcs().GetComponent(live, countedId, Vant::ComponentAccess::Read));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(*added->cell, 11);
    EXPECT_EQ(Counted::liveCells, 1) << "the dead entity's value was destroyed";
    EXPECT_EQ(Counted::destroyed, 2);
    EXPECT_EQ(world.GetComponent<EcbValue>(removeOne), nullptr);
    EXPECT_TRUE(world.GetEcs().GetSignature(removeMask).IsEmpty());
    EXPECT_NE(world.GetComponent<EcbValue>(live), nullptr);
}

// Template and blueprint records: applied to a live entity, and released whether or not the entity
// lived, so every reference count is back where it was.
TEST_F(EntityCommandBuffers, TemplateAndBlueprintRecordsReleaseWhatTheyHold) {
    auto blueprint = Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore(), Vant::UtfStringView("ecb_bp"));
    blueprint->AddComponentAndUnremove<EcbValue>()->value = 40;
    blueprint->ExchangeState(Vant::Resource::kStateLoaded);
    const Vant::ResourceHandle<Vant::EntityBlueprint> handle{SharedPtr<Vant::Resource>(blueprint)};
    const long blueprintRefs = blueprint.use_count();
    auto childBlueprint =
        Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore(), Vant::UtfStringView("ecb_child"));
    childBlueprint->AddComponentAndUnremove<EcbValue>()->value = 41;

    const Entity live = world.CreateEntity(), liveToo = world.CreateEntity(), dead = Dead();
    buffer.ApplyBlueprint(live, handle, ComponentMask::Full(), true);
    buffer.ApplyBlueprint(dead, handle, ComponentMask::Full(), true);
    EXPECT_EQ(blueprint.use_count(), blueprintRefs + 2);
    for (const Entity target : {liveToo, dead}) {
        EntityTemplate withChild;
        withChild.AddComponentAndUnremove<EcbValue>()->value = 42;
        withChild.AddChild(childBlueprint);
        buffer.ApplyTemplate(target, std::move(withChild), ComponentMask::Full(), true);
        EXPECT_TRUE(withChild.GetOwnChildren().empty()) << "moved into the record";
    }
    EXPECT_EQ(childBlueprint.use_count(), 3);

    buffer.Execute();
    EXPECT_EQ(blueprint.use_count(), blueprintRefs);
    EXPECT_EQ(childBlueprint.use_count(), 1);
    EXPECT_EQ(world.GetComponent<EcbValue>(live)->value, 40);
    EXPECT_EQ(world.GetComponent<EcbValue>(liveToo)->value, 42);
    Vant::Vector<Entity> children;
    world.GetChildren(liveToo, children, false);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(world.GetComponent<EcbValue>(children[0])->value, 41);
    EXPECT_EQ(world.GetEntityCount(), 3) << "live, liveToo and the child";
}

// Spawns: without a parent the entity gets the transform, the template's components and its
// children; with a dead parent nothing is made. Set-parent with a parent destroyed earlier in the
// same playback destroys the child; destroying an entity twice is harmless.
TEST_F(EntityCommandBuffers, SpawnParentAndDestroyRecords) {
    SharedPtr<EntityTemplate> shared = TemplateWithValue(7);
    shared->AddChild(*TemplateWithValue(8));
    SharedPtr<EntityTemplate> child = TemplateWithValue(9);
    Transform place = Transform::Identity();
    place.position = Vant::Math::Vector3(4, 0, 0);

    const Entity parent = world.CreateEntity(), orphan = world.CreateEntity();
    const Entity keptParent = world.CreateEntity(), keptChild = world.CreateEntity();
    const Entity dead = Dead();
    buffer.Spawn(shared, place, ComponentMask::Full());
    {
        EntityTemplate byValue;
        byValue.AddComponentAndUnremove<EcbValue>()->value = 10;
        byValue.AddChild(*child);
        buffer.Spawn(std::move(byValue), dead, Vant::StringHash(0u), place);
    }
    buffer.DestroyEntity(parent);
    buffer.SetParent(orphan, parent, Vant::StringHash(0u));
    buffer.SetParent(keptChild, keptParent, Vant::StringHash(0u));
    buffer.DestroyEntity(parent);
    const int before = world.GetEntityCount();
    EXPECT_EQ(shared.use_count(), 2);

    buffer.Execute();
    EXPECT_EQ(shared.use_count(), 1);
    EXPECT_FALSE(world.IsAlive(parent));
    EXPECT_FALSE(world.IsAlive(orphan));
    EXPECT_EQ(world.GetParent(keptChild), keptParent);
    EXPECT_EQ(world.GetEntityCount(), before - 2 + 2) << "two destroyed, the spawn and its child made";

    Vant::Vector<Entity> valued;
    world.FindEntitiesWithComponents(valued, ComponentMask::Of(static_cast<std::uint32_t>(valueId)));
    ASSERT_EQ(valued.size(), 2u) << "the dead parent's spawn made nothing";
    const Entity spawned = world.GetParent(valued[1]).IsValid() ? valued[0] : valued[1];
    EXPECT_EQ(world.GetComponent<EcbValue>(spawned)->value, 7);
    ASSERT_NE(world.GetComponent<Vant::TransformComponent>(spawned), nullptr);
    EXPECT_EQ(world.GetComponent<Vant::TransformComponent>(spawned)->world.position.x, 4);
}

// An event record is destroyed after playback, also when the world has no queue for it; a buffer
// destroyed with records in it releases their values without playing them.
TEST_F(EntityCommandBuffers, EventsAndUnplayedRecordsAreReleased) {
    {
        VantTest::LogCapture quiet;
        *buffer.SendEvent<Counted>(0x5EED)->cell = 1;
        buffer.Execute();
    }
    EXPECT_EQ(Counted::liveCells, 0);
    {
        EntityCommandBuffer dropped(&world);
        dropped.AddComponent<Counted>(world.CreateEntity());
        dropped.SendEvent<Counted>(0x5EED);
        EXPECT_EQ(Counted::liveCells, 2);
    }
    EXPECT_EQ(Counted::liveCells, 0);
}

// Two threads reserving at once in an empty buffer: one page between them, both records whole.
TEST_F(EntityCommandBuffers, TwoThreadsReservingAtOnceShareOnePage) {
    for (int round = 0; round < 100; ++round) {
        const Entity a = WithValue(1), b = WithValue(2);
        EntityCommandBuffer shared(&world);
        std::atomic<int> ready{0};
        auto record = [&](Entity target) {
            ready.fetch_add(1);
            while (ready.load() < 2) {
            }
            shared.RemoveComponent(target, valueId);
        };
        std::thread first(record, a), second(record, b);
        first.join();
        second.join();
        ASSERT_EQ(shared.GetPageCount(), 1u);
        shared.Execute();
        ASSERT_EQ(world.GetComponent<EcbValue>(a), nullptr);
        ASSERT_EQ(world.GetComponent<EcbValue>(b), nullptr);
    }
}

// More than a page of records: a second page is taken, and played before the first.
TEST_F(EntityCommandBuffers, ANewerPageIsPlayedBeforeTheOlderOne) {
    std::vector<std::uint32_t> order;
    world.GetEcs().GetComponentManager(valueId)->GetCreatedObservers().Add(
        [&order](Entity e, void*) { order.push_back(e.GetIndex()); });
    std::vector<Entity> entities;
    for (int i = 0; i < 3000; ++i)
        entities.push_back(world.CreateEntity());
    for (const Entity e : entities)
        buffer.AddComponent<EcbValue>(e)->value = 1;
    ASSERT_EQ(buffer.GetPageCount(), 2u);
    // 16-byte rounding: a 24-byte header takes 32, a 4-byte value 16.
    const std::size_t perPage = EntityCommandBuffer::kPageSize / 48;
    buffer.Execute();
    ASSERT_EQ(order.size(), entities.size());
    EXPECT_EQ(order.front(), entities[perPage].GetIndex());
    EXPECT_EQ(order[entities.size() - perPage - 1], entities.back().GetIndex());
    EXPECT_EQ(order[entities.size() - perPage], entities[0].GetIndex());
    EXPECT_EQ(order.back(), entities[perPage - 1].GetIndex());
}

} // namespace EntityCommandBufferTest

#pragma GCC diagnostic pop
