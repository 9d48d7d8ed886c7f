#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "engine/vant/entity/transform/TransformInstanceMemMgr.h"
#include "vuz/vant/math/Transform.h"

namespace TransformStoreTest {

using Vant::Entity;
using Vant::TransformInstance;
using Vant::TransformInstanceMemMgr;

struct Report {
    Entity entity;
    TransformInstance from;
    TransformInstance to;
    bool operator==(const Report&) const = default;
};

// Follows every entity's key through the reports.
class KeyTracker : public Vant::TransformListener {
public:
    void OnInstanceMoved(Entity entity, TransformInstance oldKey, TransformInstance newKey) override {
        reports.push_back({entity, oldKey, newKey});
        if (!entity.IsValid())
            return;
        // Reports about the old copies of a moved subtree name keys the entity no longer has.
        auto found = keys.find(entity.GetHandle());
        if (found == keys.end() || found->second != oldKey)
            return;
        if (newKey.IsValid())
            found->second = newKey;
        else
            keys.erase(found);
    }
    std::vector<Report> reports;
    std::map<std::uint32_t, TransformInstance> keys;
};

class TransformStore : public ::testing::Test {
protected:
    TransformStore() { store.GetListeners().push_back(&tracker); }

    TransformInstance AddRoot(std::uint32_t id) {
        const TransformInstance key = store.AddInstance(1, Entity(id));
        tracker.keys[id] = key;
        return key;
    }
    TransformInstance Key(std::uint32_t id) { return tracker.keys.at(id); }
    Entity EntityAt(TransformInstance key) { return store.GetEntity(key); }
    std::vector<std::uint32_t> ChildIds(TransformInstance key) {
        std::vector<std::uint32_t> out;
        for (TransformInstance c = store.GetFirstChild(key); c.IsValid(); c = store.GetNextSibling(c))
            out.push_back(store.GetEntity(c).GetHandle());
        return out;
    }

    // Every link of every used entry: parent one level up naming it as a child, children one level
    // down naming it as their parent, each child listed once.
    void CheckLinks() {
        for (std::uint32_t level = 1; level < store.GetLevelCount(); ++level) {
            const auto& data = store.GetLevel(level).GetData();
            for (std::uint32_t i = 0; i < store.GetLevel(level).GetCount(); ++i) {
                const TransformInstance key = TransformInstance::Make(i, level);
                const TransformInstance parent = data.parent[i];
                if (level == 1) {
                    EXPECT_FALSE(parent.IsValid()) << "a root has no parent";
                } else {
                    ASSERT_EQ(parent.GetLevel(), level - 1);
                    int listed = 0;
                    for (TransformInstance c = store.GetFirstChild(parent); c.IsValid(); c = store.GetNextSibling(c))
                        listed += c == key;
                    EXPECT_EQ(listed, 1) << "listed once in its parent's children";
                }
                std::set<std::uint32_t> seen;
                for (TransformInstance c = data.firstChild[i]; c.IsValid(); c = store.GetNextSibling(c)) {
                    ASSERT_EQ(c.GetLevel(), level + 1);
                    ASSERT_LT(c.GetIndex(), store.GetLevel(level + 1).GetCount());
                    EXPECT_EQ(store.GetParent(c), key);
                    ASSERT_TRUE(seen.insert(c.value).second) << "a child list loops";
                }
            }
            // Unused entries hold nothing.
            for (std::uint32_t i = store.GetLevel(level).GetCount(); i < store.GetLevel(level).GetCapacity() * 4; ++i) {
                EXPECT_FALSE(data.entity[i].IsValid());
                EXPECT_FALSE(data.parent[i].IsValid());
            }
        }
    }

    TransformInstanceMemMgr store;
    KeyTracker tracker;
};

TEST_F(TransformStore, StartsWithTheReservedRootAndGrowsKeepingKeys) {
    EXPECT_EQ(store.GetLevelCount(), 2u);
    EXPECT_EQ(store.GetLevel(1).GetCount(), 1u);
    EXPECT_FALSE(store.GetLevel(1).GetData().entity[0].IsValid());
    EXPECT_EQ(store.GetLevel(1).GetCapacity(), 16u);

    std::vector<TransformInstance> keys;
    for (std::uint32_t i = 0; i < 64; ++i) {
        keys.push_back(AddRoot(100 + i));
        Vant::Math::Transform t;
        t.position = Vant::Math::Vector3(float(i), 0, 0);
        store.SetLocalTransform(keys.back(), t);
    }
    EXPECT_EQ(keys.front().value, 33u) << "the first real root has index 1";
    EXPECT_EQ(store.GetLevel(1).GetCount(), 65u);
    EXPECT_EQ(store.GetLevel(1).GetCapacity(), 24u);
    for (std::uint32_t i = 0; i < 64; ++i) {
        Vant::Math::Transform t;
        store.GetLocalTransform(keys[i], t);
        EXPECT_EQ(t.position.x, float(i));
        EXPECT_EQ(store.GetEntity(keys[i]), Entity(100 + i));
        EXPECT_TRUE(store.IsDirty(keys[i]));
    }
    // Growth goes 16, 24, 36, 54, 81, 122 groups.
    std::vector<std::uint32_t> capacities;
    for (std::uint32_t i = 0; i < 420; ++i) {
        const std::uint32_t before = store.GetLevel(1).GetCapacity();
        AddRoot(1000 + i);
        if (store.GetLevel(1).GetCapacity() != before)
            capacities.push_back(store.GetLevel(1).GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<std::uint32_t>{36, 54, 81, 122}));
    const auto address = reinterpret_cast<std::uintptr_t>(store.GetLevel(1).GetData().localPosition);
    EXPECT_EQ(address % 32, 0u);
}

TEST_F(TransformStore, RemovalReportsTheHoleAndTheMovedLastEntry) {
    const TransformInstance a = AddRoot(1);
    const TransformInstance b = AddRoot(2);
    const TransformInstance c = AddRoot(3);
    tracker.reports.clear();
    store.RemoveInstance(c);
    EXPECT_EQ(tracker.reports, (std::vector<Report>{{Entity(3), c, TransformInstance()}}));
    EXPECT_EQ(store.GetLevel(1).GetCount(), 3u);

    tracker.reports.clear();
    store.RemoveInstance(a);
    EXPECT_EQ(tracker.reports, (std::vector<Report>{{Entity(1), a, TransformInstance()}, {Entity(2), b, a}}));
    EXPECT_EQ(Key(2), a) << "the last entry fills the hole";
}

TEST_F(TransformStore, MovingASubtreeReportsChildrenFirstAndReversesTheirOrder) {
    const TransformInstance target = AddRoot(1);
    const TransformInstance mover = AddRoot(2);
    store.SetParent(AddRoot(3), mover);
    store.SetParent(AddRoot(4), Key(2));
    EXPECT_EQ(ChildIds(Key(2)), (std::vector<std::uint32_t>{4, 3}));
    tracker.reports.clear();
    const TransformInstance moved = store.SetParent(Key(2), target);
    EXPECT_EQ(moved.GetLevel(), 2u);
    EXPECT_EQ(Key(2), moved);
    EXPECT_EQ(Key(3).GetLevel(), 3u);
    EXPECT_EQ(Key(4).GetLevel(), 3u);
    EXPECT_EQ(ChildIds(moved), (std::vector<std::uint32_t>{3, 4})) << "each moved child goes to the head";
    // Move reports: each child before its parent; then the removals of the old copies.
    std::vector<std::uint32_t> moveOrder;
    for (const Report& r : tracker.reports)
        if (r.to.IsValid() && r.from.GetLevel() != r.to.GetLevel())
            moveOrder.push_back(r.entity.GetHandle());
    EXPECT_EQ(moveOrder, (std::vector<std::uint32_t>{4, 3, 2}));
    CheckLinks();

    // The current parent: nothing moves, the dirty bit is set.
    store.GetLevel(2).ClearDirty();
    tracker.reports.clear();
    EXPECT_FALSE(store.SetParent(Key(2), target).IsValid());
    EXPECT_TRUE(tracker.reports.empty());
    EXPECT_TRUE(store.IsDirty(Key(2)));
}

TEST_F(TransformStore, RefusesLoopsAndTooDeepChains) {
    AddRoot(1);
    store.SetParent(AddRoot(2), Key(1));
    store.SetParent(AddRoot(3), Key(2));
    tracker.reports.clear();
    EXPECT_FALSE(store.SetParent(Key(1), Key(3)).IsValid()) << "a parent inside the own subtree";
    EXPECT_FALSE(store.SetParent(Key(1), Key(1)).IsValid()) << "itself";
    EXPECT_TRUE(tracker.reports.empty());
    CheckLinks();

    // A chain down to the last level; one more level is refused.
    TransformInstance last = Key(3);
    for (std::uint32_t id = 10; last.GetLevel() < TransformInstance::kMaxLevel; ++id) {
        store.SetParent(AddRoot(id), last);
        last = Key(id);
    }
    EXPECT_EQ(last.GetLevel(), 31u);
    const TransformInstance extra = AddRoot(99);
    EXPECT_FALSE(store.SetParent(extra, last).IsValid());
    EXPECT_EQ(Key(99).GetLevel(), 1u);
    // A subtree of two levels under level 30 would reach 32.
    store.SetParent(AddRoot(98), Key(99));
    EXPECT_FALSE(store.SetParent(Key(99), store.GetParent(last)).IsValid());
    CheckLinks();
}

// Random adds, moves and removals against a reference forest.
TEST_F(TransformStore, FollowsAReferenceForest) {
    std::mt19937 random(20261217);
    std::map<std::uint32_t, std::uint32_t> parentOf; // 0: a root
    std::uint32_t nextId = 1;
    auto subtreeOf = [&](std::uint32_t id) {
        std::set<std::uint32_t> out{id};
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& [child, parent] : parentOf)
                if (out.count(parent) && out.insert(child).second)
                    grew = true;
        }
        return out;
    };
    auto pick = [&]() {
        auto it = parentOf.begin();
        std::advance(it, random() % parentOf.size());
        return it->first;
    };
    auto depthOf = [&](std::uint32_t id) {
        std::uint32_t depth = 1;
        for (std::uint32_t p = parentOf.at(id); p != 0; p = parentOf.at(p))
            ++depth;
        return depth;
    };

    for (int step = 0; step < 3000; ++step) {
        const std::uint32_t op = parentOf.size() < 4 ? 0 : random() % 10;
        if (op < 4) {
            const std::uint32_t id = nextId++;
            AddRoot(id);
            parentOf[id] = 0;
        } else if (op < 8) {
            const std::uint32_t id = pick();
            std::uint32_t parent = random() % 4 == 0 ? 0 : pick();
            const std::set<std::uint32_t> subtree = subtreeOf(id);
            const TransformInstance before = Key(id);
            const TransformInstance result = store.SetParent(Key(id), parent == 0 ? TransformInstance() : Key(parent));
            std::uint32_t deepest = 0;
            for (std::uint32_t member : subtree)
                deepest = std::max(deepest, depthOf(member));
            const bool tooDeep =
                parent != 0 && !subtree.count(parent) && depthOf(parent) + 1 + deepest - depthOf(id) > 31;
            if ((parent != 0 && subtree.count(parent)) || tooDeep) {
                EXPECT_FALSE(result.IsValid());
                EXPECT_EQ(Key(id), before) << "a refused link changes nothing";
            } else if (parent != parentOf[id]) {
                parentOf[id] = parent;
                EXPECT_EQ(result, Key(id)) << "the returned key is the entity's key";
            }
        } else {
            const std::uint32_t id = pick();
            const std::set<std::uint32_t> subtree = subtreeOf(id);
            store.RemoveInstance(Key(id));
            for (std::uint32_t gone : subtree) {
                parentOf.erase(gone);
                EXPECT_EQ(tracker.keys.count(gone), 0u) << "every removal is reported";
            }
        }
        if (step % 100 == 0 || step > 2900) {
            CheckLinks();
            ASSERT_EQ(tracker.keys.size(), parentOf.size());
            for (const auto& [id, parent] : parentOf) {
                const TransformInstance key = Key(id);
                ASSERT_EQ(store.GetEntity(key), Entity(id));
                EXPECT_EQ(key.GetLevel(), depthOf(id));
                const TransformInstance parentKey = store.GetParent(key);
                EXPECT_EQ(parentKey.IsValid() ? store.GetEntity(parentKey).GetHandle() : 0u, parent);
            }
        }
    }
}

} // namespace TransformStoreTest
