#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/vant/entity/DefaultEcsGroup.h"
#include "engine/vant/entity/Ecs.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"

namespace EcsQueryTest {

using Vant::ComponentAccess;
using Vant::ComponentMask;
using Vant::DefaultEcsGroup;
using Vant::Ecs;
using Vant::Entity;
using Vant::SharedComponentKey;
using VantTest::Mask;
using VantTest::RegisterComponent;

// Names the groups a selection returns, in its order.
std::string GroupNames(const Vant::Vector<DefaultEcsGroup*>& groups,
                       const std::vector<std::pair<DefaultEcsGroup*, const char*>>& names) {
    std::string out;
    for (DefaultEcsGroup* group : groups) {
        const char* name = "?";
        for (const auto& entry : names)
            if (entry.first == group)
                name = entry.second;
        out += out.empty() ? "" : " ";
        out += name;
    }
    return out;
}

class EcsSelection : public ::testing::Test {
protected:
    void SetUp() override {
        t = RegisterComponent<VantTest::Tag4>(ecs, "Tag4");
        u = RegisterComponent<VantTest::Vec3>(ecs, "Vec3");
        v = RegisterComponent<VantTest::Float2>(ecs, "Float2");
        x = RegisterComponent<VantTest::Byte1>(ecs, "Byte1");
        w = RegisterComponent<VantTest::Wide8>(ecs, "Wide8");
    }

    // A group of the signature holding one entity.
    DefaultEcsGroup* Populated(const ComponentMask& signature) {
        const Entity e = ecs.CreateEntity();
        ecs.ApplySignature(e, signature);
        return ecs.GetEntityInfo(e.GetIndex()).group;
    }

    std::string Select(const ComponentMask& include, const ComponentMask& exclude) {
        Vant::Vector<DefaultEcsGroup*> out;
        ecs.CollectGroups(out, include, exclude);
        return GroupNames(out, names);
    }

    Ecs ecs;
    std::int32_t t = -1, u = -1, v = -1, x = -1, w = -1;
    std::vector<std::pair<DefaultEcsGroup*, const char*>> names;
};

TEST_F(EcsSelection, IncludeAndExcludeMasksPickGroupsFromTheShortestList) {
    // Lists by component: t [T TU TUV TUX TV], u [U TU TUV TUX], v [TUV TV], x [TUX]; w none.
    names = {{Populated(Mask({t})), "T"},         {Populated(Mask({u})), "U"},         {Populated(Mask({t, u})), "TU"},
             {Populated(Mask({t, u, v})), "TUV"}, {Populated(Mask({t, u, x})), "TUX"}, {Populated(Mask({t, v})), "TV"}};
    struct Case {
        ComponentMask include;
        ComponentMask exclude;
        const char* expected;
    };
    const Case cases[] = {
        {Mask({t}), Mask({}), "T TU TUV TUX TV"},
        {Mask({t, u}), Mask({}), "TU TUV TUX"}, // u's list, the shorter
        {Mask({t, u}), Mask({x}), "TU TUV"},
        {Mask({t}), Mask({v}), "T TU TUX"},
        {Mask({u, v}), Mask({}), "TUV"}, // v's list: TV lacks u
        {Mask({x}), Mask({x}), "TUX"},   // an id in both is required
        {Mask({t, x}), Mask({x, v}), "TUX"},
        {Mask({}), Mask({x}), ""},
        {Mask({}), Mask({}), ""},
        {Mask({w}), Mask({}), ""},    // never had a group
        {Mask({t, w}), Mask({}), ""}, // one of them never had a group
        {Mask({200}), Mask({}), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Select(c.include, c.exclude), c.expected);
}

// Removing a group puts the last of each list in its place, so lists of equal length can walk
// the same groups in other orders: the order shows which list was walked.
TEST_F(EcsSelection, TheLowestIdWinsAmongListsOfEqualLength) {
    const Entity doomed = ecs.CreateEntity();
    ecs.ApplySignature(doomed, Mask({u}));
    DefaultEcsGroup* p = Populated(Mask({t, u}));
    DefaultEcsGroup* q = Populated(Mask({t, u, v}));
    ecs.RemoveComponent(doomed, u);
    ecs.RemoveEmptyStorageGroups(0);
    names = {{p, "P"}, {q, "Q"}};
    ASSERT_EQ(ecs.GetGroupsWithComponent(u)->size(), 2u);
    EXPECT_EQ(Select(Mask({t, u}), Mask({})), "P Q") << "t's list, as t < u";
    EXPECT_EQ(Select(Mask({u}), Mask({})), "Q P") << "u's own order";
    names.push_back({Populated(Mask({t})), "R"});
    EXPECT_EQ(Select(Mask({t, u}), Mask({})), "Q P") << "u's list is now the shorter";
}

TEST_F(EcsSelection, AKeyFilterWantsEveryKeyItNames) {
    const SharedComponentKey k1 = 0x0000000100000005ull, k2 = 0x0000000200000005ull, k3 = 0x0000000100000009ull;
    const SharedComponentKey both[] = {k1, k2};
    // Groups made without entities: empty groups are selected too.
    names = {{ecs.CreateGroup(Mask({t}), nullptr, 0), "none"},
             {ecs.CreateGroup(Mask({t}), &k1, 1), "k1"},
             {ecs.CreateGroup(Mask({t}), both, 2), "k1k2"},
             {ecs.CreateGroup(Mask({t, u}), &k2, 1), "k2"}};
    auto filtered = [&](std::initializer_list<SharedComponentKey> keys) {
        const std::vector<SharedComponentKey> filter(keys);
        Vant::Vector<DefaultEcsGroup*> out;
        ecs.VisitStorageGroups([&out](DefaultEcsGroup* group) { out.push_back(group); }, Mask({t}), Mask({}),
                               filter.data(), static_cast<std::uint32_t>(filter.size()));
        return GroupNames(out, names);
    };
    EXPECT_EQ(filtered({}), "none k1 k1k2 k2");
    EXPECT_EQ(filtered({k1}), "k1 k1k2") << "a group with more keys still counts";
    EXPECT_EQ(filtered({k2}), "k1k2 k2");
    EXPECT_EQ(filtered({k1, k2}), "k1k2");
    EXPECT_EQ(filtered({k3}), "");
    EXPECT_EQ(filtered({k1, k3}), "");
}

class EcsWalks : public ::testing::Test {
protected:
    void SetUp() override {
        tag = RegisterComponent<VantTest::Tag4>(ecs, "Tag4");
        vec = RegisterComponent<VantTest::Vec3>(ecs, "Vec3");
    }

    std::vector<Entity> Walk(bool changedOnly, std::uint32_t version) {
        std::vector<Entity> seen;
        auto visit = [&](Entity e, void* address) {
            seen.push_back(e);
            if (address != ecs.GetComponent(e, tag, ComponentAccess::Read))
                ADD_FAILURE() << "wrong address for " << e.GetHandle();
        };
        if (changedOnly)
            ecs.ForEachChangedComponent(tag, visit, version);
        else
            ecs.ForEachWithComponent(tag, visit);
        return seen;
    }

    Ecs ecs;
    std::int32_t tag = -1, vec = -1;
};

// 5000 rows of 4 bytes: chunk 1 holds rows 4096-4999, walked first and from its last row.
TEST_F(EcsWalks, ChunksAndRowsGoLastToFirstGroupByGroup) {
    std::vector<Entity> made;
    for (int i = 0; i < 5000; ++i) {
        made.push_back(ecs.CreateEntity());
        ecs.AddComponentDefault(made.back(), tag);
    }
    std::vector<Entity> second;
    for (int i = 0; i < 3; ++i) {
        second.push_back(ecs.CreateEntity());
        ecs.ApplySignature(second.back(), Mask({tag, vec}));
    }
    ecs.ApplySignature(ecs.CreateEntity(), Mask({vec})); // a group without the component

    std::vector<Entity> expected(made.rbegin(), made.rend());
    expected.insert(expected.end(), second.rbegin(), second.rend());
    EXPECT_EQ(Walk(false, 0), expected);

    const std::vector<std::uint32_t> versionsBefore(
        ecs.GetEntityInfo(made[0].GetIndex()).group->GetColumnVersions().begin(),
        ecs.GetEntityInfo(made[0].GetIndex()).group->GetColumnVersions().end());
    EXPECT_EQ(versionsBefore, std::vector<std::uint32_t>{1u});
    ecs.SetChangeVersion(5);
    ecs.GetComponent(made[4500], tag, ComponentAccess::Write);
    ecs.SetChangeVersion(9);

    const std::vector<Entity> chunkOne(made.rbegin(), made.rbegin() + 904);
    EXPECT_EQ(Walk(true, 1), chunkOne) << "chunk 0 and the second group were written at version 1";
    EXPECT_EQ(Walk(true, 4), chunkOne);
    EXPECT_TRUE(Walk(true, 5).empty()) << "a version equal to the chunk's is not newer";
    EXPECT_EQ(Walk(true, 0), expected);
    EXPECT_EQ(ecs.GetEntityInfo(made[0].GetIndex()).group->GetColumnVersions()[0], 5u) << "walks stamp nothing";
}

TEST_F(EcsWalks, EmptyGroupsAreSelectedButWalkNothing) {
    const Entity e = ecs.CreateEntity();
    ecs.AddComponentDefault(e, tag);
    ecs.DestroyEntity(e);
    ecs.CreateGroup(Mask({tag, vec}), nullptr, 0);
    Vant::Vector<DefaultEcsGroup*> out;
    ecs.CollectGroups(out, Mask({tag}), Mask({}));
    EXPECT_EQ(out.size(), 2u);
    EXPECT_TRUE(Walk(false, 0).empty());
    EXPECT_TRUE(Walk(true, 0).empty());
    ecs.ForEachWithComponent(vec + 5, [](Entity, void*) { ADD_FAILURE(); });
    ecs.ForEachWithComponent(-1, [](Entity, void*) { ADD_FAILURE(); });
}

// A selection allocates nothing of its own; a walk allocates its list of groups, once.
TEST_F(EcsWalks, TheGroupListIsAWalksOnlyAllocation) {
    for (int i = 0; i < 40; ++i) {
        const Entity e = ecs.CreateEntity();
        ecs.AddComponentDefault(e, tag);
        if (i % 2)
            ecs.AddComponentDefault(e, vec);
    }
    Vant::Vector<DefaultEcsGroup*> out;
    out.reserve(8);
    int rows = 0;
    ecs.CollectGroups(out, Mask({tag}), Mask({})); // warms the profiler up
    ecs.ForEachWithComponent(tag, [&](Entity, void*) { ++rows; });
    out.clear();
    rows = 0;
    {
        VantTest::AllocationCounter counter;
        ecs.CollectGroups(out, Mask({tag}), Mask({vec}));
        ecs.VisitStorageGroups([&](DefaultEcsGroup*) { ++rows; }, Mask({tag, vec}), Mask({}));
        EXPECT_EQ(counter.Blocks(), 0);
    }
    EXPECT_EQ(out.size(), 1u);
    rows = 0;
    {
        VantTest::AllocationCounter counter;
        ecs.ForEachWithComponent(tag, [&](Entity, void*) { ++rows; });
        ecs.ForEachChangedComponent(
            tag, [&](Entity, void*) { ++rows; }, 0);
        EXPECT_EQ(counter.Blocks(), 2);
    }
    EXPECT_EQ(rows, 80);
}

} // namespace EcsQueryTest
