#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/LinearEcs.h"
#include "engine/vant/entity/ScratchAllocator.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"

namespace LinearEcsTest {

using Vant::ComponentAccess;
using Vant::Entity;
using Vant::LinearEcs;
using VantTest::Counted;

struct LinearPoint {
    float x = 0, y = 0;
};
struct LinearEmpty {};

std::int32_t IdOf(const LinearEcs& store, Vant::TypeHash hash) {
    const Vant::ComponentManagerBase* manager = store.FindComponentManager(hash);
    return manager ? manager->GetComponentId() : -1;
}

class LinearStore : public ::testing::Test {
protected:
    LinearStore() {
        Counted::ResetCounts();
        LinearEcs::RegisterComponentType<Counted>(store);
        LinearEcs::RegisterComponentType<LinearPoint>(store);
        counted = IdOf(store, Vant::TypeHashOf<Counted>());
        point = IdOf(store, Vant::TypeHashOf<LinearPoint>());
    }
    ~LinearStore() override { Counted::ResetCounts(); }

    LinearEcs store;
    std::int32_t counted = -1;
    std::int32_t point = -1;
};

TEST_F(LinearStore, PoolsSplitTheirBlocksByElementSize) {
    LinearEcs::RegisterComponentType<LinearEmpty>(store);
    LinearEcs::RegisterComponentType<VantTest::Huge>(store);
    struct Case {
        Vant::TypeHash hash;
        std::int32_t slotsPerBlock;
    };
    const Case cases[] = {
        {Vant::TypeHashOf<LinearPoint>(), 16384 / 8},
        {Vant::TypeHashOf<Counted>(), 16384 / static_cast<std::int32_t>(sizeof(Counted))},
        // Larger than a block: one element per (larger) block rather than none.
        {Vant::TypeHashOf<VantTest::Huge>(), 1},
    };
    for (const Case& c : cases) {
        const LinearEcs::Pool* pool = store.GetPool(IdOf(store, c.hash));
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->slotsPerBlock, c.slotsPerBlock);
    }
    const Entity big = store.CreateEntity();
    auto* huge = static_cast<VantTest::Huge*>(store.AddComponent(big, IdOf(store, Vant::TypeHashOf<VantTest::Huge>())));
    ASSERT_NE(huge, nullptr);
    huge->bytes[sizeof(huge->bytes) - 1] = 7; // within its block, as the sanitizer checks
    // A size-0 form gets the whole block in slots.
    store.CreatePool(200, 0);
    EXPECT_EQ(store.GetPool(200)->slotsPerBlock, 16384);

    // Slots past the first block go to a second one.
    const std::int32_t perBlock = store.GetPool(point)->slotsPerBlock;
    for (std::int32_t i = 0; i <= perBlock; ++i) {
        auto* p = static_cast<LinearPoint*>(store.AddComponentConstructed(store.CreateEntity(), point));
        ASSERT_NE(p, nullptr);
        p->x = static_cast<float>(i);
    }
    EXPECT_EQ(store.GetPool(point)->blocks.size(), 2u);
    EXPECT_EQ(store.GetPool(point)->blocks[1].used, 1);
    Vant::Vector<Entity> all;
    store.GetEntities(all);
    EXPECT_EQ(static_cast<LinearPoint*>(store.GetComponent(all.back(), point, ComponentAccess::Read))->x,
              static_cast<float>(perBlock));
}

TEST_F(LinearStore, RemovalMovesTheLastElementIntoTheHole) {
    const Entity a = store.CreateEntity(), b = store.CreateEntity(), c = store.CreateEntity();
    for (Entity e : {a, b, c})
        *static_cast<Counted*>(store.AddComponentConstructed(e, counted))->cell = static_cast<int>(e.GetIndex()) + 10;
    const int destroyedBefore = Counted::destroyed;

    EXPECT_TRUE(store.RemoveComponent(a, counted));
    const LinearEcs::Pool* pool = store.GetPool(counted);
    EXPECT_EQ(pool->count, 2);
    EXPECT_EQ(pool->slots.RowOf(c), 0) << "the last entity's component fills slot 0";
    EXPECT_EQ(*static_cast<Counted*>(store.GetComponent(c, counted, ComponentAccess::Read))->cell, 12);
    EXPECT_EQ(Counted::destroyed - destroyedBefore, 2) << "the removed value and the emptied last one";
    EXPECT_EQ(Counted::moved, 1);
    EXPECT_EQ(Counted::liveCells, 2);
    EXPECT_EQ(store.GetComponent(a, counted, ComponentAccess::Read), nullptr);

    // Missing component, dead or stale handles: false, nothing changes.
    EXPECT_FALSE(store.RemoveComponent(a, counted));
    EXPECT_FALSE(store.RemoveComponent(b, point));
    EXPECT_FALSE(store.RemoveComponent(Entity(), counted));
    EXPECT_FALSE(store.RemoveComponent(Entity::Make(b.GetIndex(), 7), counted));
    EXPECT_EQ(pool->count, 2);
    EXPECT_EQ(Counted::liveCells, 2);
}

TEST_F(LinearStore, LookupsRefuseStaleHandlesAndStampWrites) {
    const Entity e = store.CreateEntity();
    ASSERT_NE(store.AddComponentConstructed(e, point), nullptr);
    EXPECT_EQ(store.AddComponent(e, point), nullptr) << "a component the entity has";
    EXPECT_EQ(store.GetComponent(Entity::Make(e.GetIndex(), e.GetGeneration() + 1), point, ComponentAccess::Read),
              nullptr);
    EXPECT_EQ(store.GetComponent(Entity::Make(e.GetIndex() + 5, 0), point, ComponentAccess::Read), nullptr);
    EXPECT_EQ(store.GetComponent(e, counted, ComponentAccess::Read), nullptr);
    EXPECT_THROW(store.GetComponent(e, 256, ComponentAccess::Read), std::out_of_range);
    EXPECT_THROW(store.AddComponent(e, 300), std::out_of_range);

    // An id without a pool stores nothing and leaves the signature alone.
    EXPECT_EQ(store.AddComponent(e, 77), nullptr);
    EXPECT_FALSE(store.GetSignature(e).Test(77));

    store.SetChangeVersion(9);
    store.GetComponent(e, point, ComponentAccess::Read);
    EXPECT_NE(store.GetPool(point)->blocks[0].version, 9u);
    store.GetComponent(e, point, ComponentAccess::Write);
    EXPECT_EQ(store.GetPool(point)->blocks[0].version, 9u);
}

TEST_F(LinearStore, SmallestPoolPrefersFewestThenLowestId) {
    LinearEcs::RegisterComponentType<LinearEmpty>(store);
    const std::int32_t empty = IdOf(store, Vant::TypeHashOf<LinearEmpty>());
    for (int i = 0; i < 3; ++i) {
        const Entity e = store.CreateEntity();
        store.AddComponentConstructed(e, point);
        if (i == 0)
            store.AddComponentConstructed(e, counted);
    }
    using Mask = Vant::ComponentMask;
    const Mask all = VantTest::Mask({counted, point, empty});
    EXPECT_EQ(store.FindSmallestPool(all).first, empty);
    store.AddComponentConstructed(store.CreateEntity(), empty);
    EXPECT_EQ(store.FindSmallestPool(all).first, std::min(counted, empty)) << "equal counts: the lower id";
    EXPECT_EQ(store.FindSmallestPool(Mask::Of(150)).first, -1);
    EXPECT_EQ(store.FindSmallestPool(Mask::Of(150)).second, nullptr);
}

TEST_F(LinearStore, CopiesShareManagersAndOwnTheirValues) {
    int created = 0;
    store.GetComponentManager(counted)->GetCreatedObservers().Add([&created](Entity, void*) { ++created; });
    const Entity a = store.CreateEntity(), b = store.CreateEntity();
    store.AddComponentConstructed(a, counted);
    *static_cast<Counted*>(store.GetComponent(a, counted, ComponentAccess::Write))->cell = 5;
    *static_cast<LinearPoint*>(store.AddComponentConstructed(b, point)) = LinearPoint{1, 2};
    EXPECT_EQ(created, 1);
    {
        LinearEcs copy(store);
        EXPECT_EQ(created, 2) << "the copied component was announced through the shared manager";
        EXPECT_EQ(copy.GetComponentManager(counted), store.GetComponentManager(counted));
        auto* value = static_cast<Counted*>(copy.GetComponent(a, counted, ComponentAccess::Write));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value->cell, 5);
        EXPECT_NE(value->cell, static_cast<Counted*>(store.GetComponent(a, counted, ComponentAccess::Read))->cell);
        EXPECT_EQ(static_cast<LinearPoint*>(copy.GetComponent(b, point, ComponentAccess::Read))->y, 2.0f);
        copy.AddComponentConstructed(copy.CreateEntity(), counted);
        EXPECT_EQ(created, 3) << "components made in the copy reach the source's observers";
    }
    EXPECT_EQ(Counted::liveCells, 1) << "the copy's values went with it";
    int removed = 0;
    store.GetComponentManager(counted)->GetRemovedObservers().Add([&removed](Entity, void*) { ++removed; });
    EXPECT_TRUE(store.RemoveComponent(a, counted));
    EXPECT_EQ(removed, 1) << "destroying a copy leaves the shared managers' observers in place";
}

TEST_F(LinearStore, ClearDestroysEverythingAndStartsAnew) {
    for (int i = 0; i < 4; ++i)
        store.AddComponentConstructed(store.CreateEntity(), counted);
    store.Clear();
    EXPECT_EQ(Counted::liveCells, 0);
    EXPECT_TRUE(store.GetEntityRecords().empty());
    EXPECT_EQ(store.GetPool(counted)->count, 0);
    EXPECT_EQ(store.CreateEntity().GetIndex(), 0u);
}

TEST(ScratchAllocatorTest, ServesTheRegionThenFallsBack) {
    Vant::ScratchAllocator scratch;
    void* first = scratch.Allocate(10);
    void* second = scratch.Allocate(1);
    EXPECT_TRUE(scratch.InRegion(first));
    EXPECT_EQ(static_cast<char*>(second) - static_cast<char*>(first), 16) << "blocks stay 16-byte aligned";
    void* large = scratch.Allocate(Vant::ScratchAllocator::kRegionBytes);
    ASSERT_NE(large, nullptr);
    EXPECT_FALSE(scratch.InRegion(large)) << "what the region cannot hold comes from the process allocator";
    scratch.Free(large);
    scratch.Free(first); // nothing inside the region
    scratch.Reset();
    EXPECT_EQ(scratch.Allocate(4), first) << "a reset region starts over";
    EXPECT_EQ(scratch.Allocate(0), nullptr);
}

} // namespace LinearEcsTest
