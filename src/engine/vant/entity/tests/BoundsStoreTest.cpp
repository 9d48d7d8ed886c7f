#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "engine/vant/entity/bounds/BoundsComponentMemMgr.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/math/Aabb.h"

namespace BoundsStoreTest {

using Vant::BoundsComponentMemMgr;
using Vant::BoundsInstance;
using Vant::BoundsSegmentMemMgr;
using Vant::Entity;
using Vant::SoABounds;
using Vant::Math::Aabb;
using Vant::Math::Vector3;

Aabb BoxAt(float v) { return Aabb(Vector3(v, v + 1.0f, v + 2.0f), Vector3(0.5f, 0.25f, v)); }

Aabb BoxOf(const BoundsInstance& instance) {
    const SoABounds view = instance.segment->GetView(static_cast<std::uint32_t>(instance.idx));
    const std::uint32_t p = view.position;
    return Aabb(Vector3(view.second->centerX[p], view.second->centerY[p], view.second->centerZ[p]),
                Vector3(view.second->halfX[p], view.second->halfY[p], view.second->halfZ[p]));
}

Entity EntityOf(const BoundsInstance& instance) {
    const SoABounds view = instance.segment->GetView(static_cast<std::uint32_t>(instance.idx));
    return view.GetEntity(view.position);
}

bool ChangedOf(const BoundsInstance& instance) {
    const SoABounds view = instance.segment->GetView(static_cast<std::uint32_t>(instance.idx));
    return view.IsChanged(view.position);
}

class BoundsStore : public ::testing::Test {
protected:
    BoundsComponentMemMgr store{*Vant::GetAllocatorCore()};
};

TEST_F(BoundsStore, StartsWithAnEmptyRootAndNoLocations) {
    ASSERT_EQ(store.GetSegmentCount(), 1u);
    EXPECT_EQ(store.GetRootSegment()->GetIndex(), 0u);
    EXPECT_EQ(store.GetRootSegment()->GetCount(), 0u);
    EXPECT_EQ(store.GetRootSegment()->GetCapacity(), 16u);
    for (std::uint32_t index : {0u, 1u, 12345u, Entity::kIndexMask}) {
        EXPECT_GE(store.GetLocation(Entity::Make(index, 0)), BoundsComponentMemMgr::kFirstInvalidLocation);
        EXPECT_EQ(store.Find(Entity::Make(index, 0)).segment, nullptr);
    }
}

TEST_F(BoundsStore, FindOrAddPlacesANewEntityOnceWithTheEmptyBox) {
    const Entity e = Entity::Make(7, 3);
    const BoundsInstance first = store.FindOrAdd(e);
    EXPECT_EQ(first.segment, store.GetRootSegment());
    EXPECT_EQ(first.idx, 0u);
    EXPECT_EQ(BoxOf(first), Aabb());
    EXPECT_EQ(EntityOf(first), e);
    const BoundsInstance again = store.FindOrAdd(e);
    EXPECT_EQ(again.segment, first.segment);
    EXPECT_EQ(again.idx, first.idx);
    EXPECT_EQ(store.GetRootSegment()->GetCount(), 1u);
}

TEST_F(BoundsStore, GrowingKeepsBoxesHandlesAndChangedBits) {
    std::vector<Entity> entities;
    for (std::uint32_t i = 0; i < 65; ++i) {
        entities.push_back(Entity::Make(100 + i, 1));
        const BoundsInstance added = store.FindOrAdd(entities.back());
        if (i % 3 == 0)
            added.SetBox(BoxAt(static_cast<float>(i)));
    }
    EXPECT_EQ(store.GetRootSegment()->GetCapacity(), 24u);
    for (std::uint32_t i = 0; i < 65; ++i) {
        const BoundsInstance found = store.Find(entities[i]);
        ASSERT_EQ(found.idx, i);
        EXPECT_EQ(EntityOf(found), entities[i]);
        EXPECT_EQ(ChangedOf(found), i % 3 == 0) << i;
        EXPECT_EQ(BoxOf(found), i % 3 == 0 ? BoxAt(static_cast<float>(i)) : Aabb()) << i;
    }
    // Capacities run 16, 24, 36, 54, 81, 122 blocks.
    for (std::uint32_t i = 65; i < 400; ++i)
        store.FindOrAdd(Entity::Make(1000 + i, 0));
    EXPECT_EQ(store.GetRootSegment()->GetCapacity(), 122u);
}

TEST_F(BoundsStore, SetBoxSetsOnlyItsOwnChangedBit) {
    // Slots 0-3 and 4-7 are the two blocks that share the first byte.
    for (std::uint32_t target = 0; target < 8; ++target) {
        BoundsComponentMemMgr fresh(*Vant::GetAllocatorCore());
        std::vector<BoundsInstance> own;
        for (std::uint32_t i = 0; i < 8; ++i)
            own.push_back(fresh.FindOrAdd(Entity::Make(i, 0)));
        own[target].SetBox(BoxAt(1.0f));
        for (std::uint32_t i = 0; i < 8; ++i)
            EXPECT_EQ(ChangedOf(own[i]), i == target) << "target " << target << " slot " << i;
    }
}

TEST_F(BoundsStore, RemovalFillsTheHoleWithTheLastEntry) {
    std::vector<std::tuple<Entity, std::uint32_t, std::uint32_t>> moves;
    store.AddMoveObserver([&](Entity e, std::uint32_t from, std::uint32_t to) { moves.emplace_back(e, from, to); });
    const Entity a = Entity::Make(1, 0), b = Entity::Make(2, 0), c = Entity::Make(3, 0);
    for (Entity e : {a, b, c})
        store.FindOrAdd(e).SetBox(BoxAt(static_cast<float>(e.GetIndex())));

    EXPECT_TRUE(store.Remove(c)); // the last: no move
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(store.GetRootSegment()->GetCount(), 2u);
    EXPECT_EQ(store.GetLocation(c), BoundsComponentMemMgr::kRemovedLocation);

    store.FindOrAdd(c).SetBox(BoxAt(3.0f));
    EXPECT_TRUE(store.Remove(a)); // c moves from slot 2 into slot 0
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_tuple(c, 2u, 0u));
    EXPECT_EQ(store.Find(c).idx, 0u);
    EXPECT_EQ(BoxOf(store.Find(c)), BoxAt(3.0f));
    EXPECT_EQ(store.Find(b).idx, 1u);
    EXPECT_EQ(store.Find(a).segment, nullptr);
    EXPECT_TRUE(store.Remove(a)); // not in the store: harmless
    EXPECT_EQ(store.GetRootSegment()->GetCount(), 2u);
}

TEST_F(BoundsStore, MovingBetweenSegmentsKeepsBothDense) {
    BoundsSegmentMemMgr* other = store.AddSegment();
    ASSERT_EQ(other->GetIndex(), 1u);
    const Entity a = Entity::Make(10, 0), b = Entity::Make(11, 0), c = Entity::Make(12, 0);
    for (Entity e : {a, b, c})
        store.FindOrAdd(e).SetBox(BoxAt(static_cast<float>(e.GetIndex())));
    store.MoveToSegment(a, *other);
    EXPECT_EQ(store.GetLocation(a), (1u << 22) | 0u);
    EXPECT_EQ(store.Find(a).segment, other);
    EXPECT_EQ(BoxOf(store.Find(a)), BoxAt(10.0f));
    EXPECT_TRUE(ChangedOf(store.Find(a)));
    EXPECT_EQ(store.GetRootSegment()->GetCount(), 2u);
    EXPECT_EQ(store.Find(c).idx, 0u);
    EXPECT_EQ(store.Find(b).idx, 1u);

    const Entity stranger = Entity::Make(99, 0);
    store.MoveToSegment(stranger, *other);
    EXPECT_EQ(other->GetCount(), 1u);
    EXPECT_EQ(store.Find(stranger).segment, nullptr);
}

// Random operations against a plain map: every entity is where the store says, with its box, and
// every segment is a dense run of exactly the entities it should hold.
TEST_F(BoundsStore, AgreesWithAModelUnderRandomOperations) {
    std::vector<BoundsSegmentMemMgr*> segments{store.GetRootSegment()};
    for (int i = 0; i < 4; ++i)
        segments.push_back(store.AddSegment());
    struct Expected {
        std::uint32_t segment;
        Aabb box;
    };
    std::map<std::uint32_t, Expected> model;
    std::mt19937 random(1234);
    for (int step = 0; step < 6000; ++step) {
        const std::uint32_t index = random() % 300;
        const Entity e = Entity::Make(index, 0);
        switch (random() % 4) {
        case 0: {
            const Aabb box = BoxAt(static_cast<float>(step));
            store.FindOrAdd(e).SetBox(box);
            auto found = model.find(index);
            if (found == model.end())
                model[index] = {0, box};
            else
                found->second.box = box;
            break;
        }
        case 1:
        case 2: {
            const std::uint32_t to = random() % segments.size();
            store.MoveToSegment(e, *segments[to]);
            if (auto found = model.find(index); found != model.end())
                found->second.segment = to;
            break;
        }
        default:
            store.Remove(e);
            model.erase(index);
        }
    }
    std::vector<std::uint32_t> counts(segments.size(), 0);
    for (const auto& [index, expected] : model) {
        const BoundsInstance found = store.Find(Entity::Make(index, 0));
        ASSERT_EQ(found.segment, segments[expected.segment]) << index;
        EXPECT_EQ(EntityOf(found), Entity::Make(index, 0));
        EXPECT_EQ(BoxOf(found), expected.box);
        ++counts[expected.segment];
    }
    for (std::size_t s = 0; s < segments.size(); ++s) {
        ASSERT_EQ(segments[s]->GetCount(), counts[s]) << s;
        for (std::uint32_t slot = 0; slot < counts[s]; ++slot) {
            const SoABounds view = segments[s]->GetView(slot);
            const Entity held = view.GetEntity(view.position);
            EXPECT_EQ(store.Find(held).segment, segments[s]);
            EXPECT_EQ(store.Find(held).idx, slot);
        }
    }
}

} // namespace BoundsStoreTest
