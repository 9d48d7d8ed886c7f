#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/vant/entity/DefaultEcsGroup.h"
#include "engine/vant/entity/Ecs.h"
#include "engine/vant/entity/EntityInfo.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"

namespace {

using Vant::ComponentAccess;
using Vant::ComponentMask;
using Vant::DefaultEcsGroup;
using Vant::EcsColumn;
using Vant::EcsGroupKey;
using Vant::Entity;
using namespace VantTest;

class StorageGroup : public ::testing::Test {
protected:
    void SetUp() override {
        Counted::ResetCounts();
        tag = RegisterComponent<Tag4>(ecs, "Tag4");
        wide = RegisterComponent<Wide8>(ecs, "Wide8");
        vec = RegisterComponent<Vec3>(ecs, "Vec3");
        counted = RegisterComponent<Counted>(ecs, "Counted");
    }

    DefaultEcsGroup* GroupOf(Entity e) { return ecs.GetEntityInfo(e.GetIndex()).group; }
    std::int32_t RowOf(Entity e) { return ecs.GetEntityInfo(e.GetIndex()).row; }

    RecordingEcs ecs;
    std::int32_t tag = -1, wide = -1, vec = -1, counted = -1;
};

TEST(StorageGroupGeometry, RowsPerChunkAndColumnOffsets) {
    struct Case {
        const char* name;
        std::vector<EcsColumn> columns;
        std::int32_t rows;
        std::vector<std::int32_t> offsets;
    };
    const Case cases[] = {
        {"one 4-byte column", {{0, 4, 4}}, 4096, {0}},
        {"4 + 8 (4-aligned), packed", {{0, 4, 4}, {1, 8, 4}}, 1365, {0, 5460}},
        // The packed start 5460 is not 8-aligned: the column moves up 4 bytes into the tail.
        {"4 + 8 (8-aligned)", {{0, 4, 4}, {1, 8, 8}}, 1365, {0, 5464}},
        {"4 + 12", {{0, 4, 4}, {1, 12, 4}}, 1024, {0, 4096}},
        {"one 16-byte column", {{0, 16, 16}}, 1024, {0}},
        {"1 + 16 (16-aligned)", {{0, 1, 1}, {1, 16, 16}}, 963, {0, 976}},
        // Padding of 6 bytes before the double costs the last row: 1170 rows would end at 16386.
        {"1 + 8 (8-aligned) + 4 + 1", {{0, 1, 1}, {1, 8, 8}, {2, 4, 4}, {3, 1, 1}}, 1169, {0, 1176, 10528, 15204}},
        {"no columns", {}, 16384, {}},
        {"one column without data", {{0, 0, 1}}, 16384, {0}},
        {"a row of 16384 bytes", {{0, 16384, 4}}, 1, {0}},
        {"a row over 16384 bytes", {{0, 16380, 4}, {1, 8, 4}}, 0, {}},
        {"an alignment over a page", {{0, 8192, 8192}}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int32_t> offsets(c.columns.size());
        const std::int32_t rows = DefaultEcsGroup::ComputeLayout(
            c.columns.data(), static_cast<std::uint32_t>(c.columns.size()), offsets.data());
        EXPECT_EQ(rows, c.rows);
        if (rows == 0)
            continue;
        EXPECT_EQ(offsets, c.offsets);
        for (std::size_t k = 0; k < c.columns.size(); ++k) {
            EXPECT_EQ(offsets[k] % static_cast<std::int32_t>(c.columns[k].alignment), 0) << "column " << k;
            EXPECT_LE(offsets[k] + rows * static_cast<std::int32_t>(c.columns[k].size), 16384) << "column " << k;
        }
    }
}

TEST_F(StorageGroup, ColumnsOfAGroupAreAlignedForTheirTypes) {
    // Tag4 (id 0) then Wide8 (id 1): the double column starts 8-aligned; UBSan watches the writes.
    for (int i = 0; i < 3000; ++i) {
        const Entity e = ecs.CreateEntity();
        AddDefault(ecs, e, tag);
        auto* value = static_cast<Wide8*>(AddDefault(ecs, e, wide));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(value) % alignof(Wide8), 0u);
        value->value = i * 0.5;
    }
    DefaultEcsGroup* group = ecs.FindGroup(EcsGroupKey{Mask({tag, wide}), 0});
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetRowsPerChunk(), 1365);
    ASSERT_EQ(group->GetComponentInfos().size(), 2u);
    EXPECT_EQ(group->GetComponentInfos()[1].offset, 5464);
    EXPECT_EQ(group->GetChunks().size(), 3u);
    EXPECT_EQ(static_cast<Wide8*>(group->Get(2999, wide))->value, 2999 * 0.5);
}

TEST_F(StorageGroup, TheFirstRowPastAChunkMakesTheNextChunk) {
    std::vector<Entity> made;
    for (int i = 0; i < 4097; ++i) {
        made.push_back(ecs.CreateEntity());
        static_cast<Tag4*>(AddDefault(ecs, made.back(), tag))->value = static_cast<std::uint32_t>(i);
        if (i == 4095) {
            EXPECT_EQ(GroupOf(made.back())->GetChunks().size(), 1u);
        }
    }
    DefaultEcsGroup* group = GroupOf(made.back());
    EXPECT_EQ(group->GetRowsPerChunk(), 4096);
    ASSERT_EQ(group->GetChunks().size(), 2u);
    EXPECT_EQ(group->GetChunks()[0].rowsUsed, 4096u);
    EXPECT_EQ(group->GetChunks()[1].rowsUsed, 1u);
    EXPECT_EQ(group->GetChunks()[1].chunkIndex, 1);
    EXPECT_EQ(group->GetChunkVersions()[0].size(), 2u);
    EXPECT_EQ(Component<Tag4>(ecs, made[4096], tag), reinterpret_cast<Tag4*>(group->GetChunks()[1].data));
}

TEST_F(StorageGroup, RemovingARowMovesTheLastRowIntoItAndReportsIt) {
    const Entity e1 = ecs.CreateEntity(), e2 = ecs.CreateEntity(), e3 = ecs.CreateEntity();
    for (Entity e : {e1, e2, e3}) {
        static_cast<Tag4*>(AddDefault(ecs, e, tag))->value = e.GetHandle() * 10;
        static_cast<Vec3*>(AddDefault(ecs, e, vec))->z = static_cast<float>(e.GetHandle());
    }
    DefaultEcsGroup* group = GroupOf(e1);
    ecs.rowChanges.clear();

    ASSERT_TRUE(ecs.DestroyEntity(e1));
    EXPECT_EQ(group->GetEntities(), (Vant::Vector<Entity>{e3, e2}));
    EXPECT_EQ(ecs.rowChanges, (std::vector<RecordingEcs::RowChange>{{e3, 2, 0}}));
    EXPECT_EQ(RowOf(e3), 0);
    EXPECT_EQ(RowOf(e2), 1);
    EXPECT_EQ(group->GetRowIndex().RowOf(e1), -1);
    EXPECT_EQ(Component<Tag4>(ecs, e3, tag)->value, e3.GetHandle() * 10) << "every column moved";
    EXPECT_EQ(Component<Vec3>(ecs, e3, vec)->z, static_cast<float>(e3.GetHandle()));

    ecs.rowChanges.clear();
    ASSERT_TRUE(ecs.DestroyEntity(e2)); // the last row: nothing moves
    EXPECT_TRUE(ecs.rowChanges.empty());
    EXPECT_EQ(group->GetEntities(), (Vant::Vector<Entity>{e3}));
    EXPECT_EQ(group->GetRowCount(), 1u);
    EXPECT_EQ(group->GetRowIndex().EntityAt(1), Entity());
}

TEST_F(StorageGroup, MovedFromComponentsAreEndedAtTheirOldPlace) {
    std::vector<Entity> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(ecs.CreateEntity());
        *static_cast<Counted*>(AddDefault(ecs, made.back(), counted))->cell = i + 1;
    }
    ASSERT_EQ(Counted::constructed, 3);

    ecs.DestroyEntity(made[0]);
    EXPECT_EQ(Counted::destroyed, 2) << "the removed entity's value and the emptied last row";
    EXPECT_EQ(Counted::moved, 1);
    EXPECT_EQ(Counted::liveCells, 2);
    EXPECT_EQ(*Component<Counted>(ecs, made[2], counted)->cell, 3);

    // Moving to another group moves the value and ends only the emptied source.
    AddDefault(ecs, made[1], tag);
    EXPECT_EQ(Counted::moved, 2);
    EXPECT_EQ(Counted::destroyed, 3);
    EXPECT_EQ(*Component<Counted>(ecs, made[1], counted)->cell, 2);
    EXPECT_EQ(Counted::liveCells, 2);
}

TEST_F(StorageGroup, AnEmptiedLastChunkGoesButTheFirstStays) {
    std::vector<Entity> made;
    for (int i = 0; i < 4097; ++i) {
        made.push_back(ecs.CreateEntity());
        AddDefault(ecs, made.back(), tag);
    }
    DefaultEcsGroup* group = GroupOf(made[0]);
    ASSERT_EQ(group->GetChunks().size(), 2u);

    ecs.DestroyEntity(made[4096]);
    EXPECT_EQ(group->GetChunks().size(), 1u);
    EXPECT_EQ(group->GetChunkVersions()[0].size(), 1u) << "the per-chunk versions shrink with it";

    for (int i = 0; i < 4096; ++i)
        ecs.DestroyEntity(made[i]);
    EXPECT_EQ(group->GetRowCount(), 0u);
    EXPECT_EQ(group->GetChunks().size(), 1u) << "a group keeps its first chunk while it lives";
    EXPECT_EQ(group->GetChunks()[0].rowsUsed, 0u);
}

TEST_F(StorageGroup, WritesStampTheChunkAndGroupVersionsAndNeverLowerThem) {
    const Entity a = ecs.CreateEntity();
    AddDefault(ecs, a, tag);
    AddDefault(ecs, a, vec);
    DefaultEcsGroup* group = GroupOf(a);
    const auto& chunkVersions = group->GetChunkVersions();
    const auto& columnVersions = group->GetColumnVersions();
    EXPECT_EQ(chunkVersions[0][0], 1u) << "adding the row stamps every column";
    EXPECT_EQ(columnVersions[1], 1u);

    ecs.SetChangeVersion(7);
    ecs.GetComponent(a, vec, ComponentAccess::Read);
    EXPECT_EQ(chunkVersions[1][0], 1u) << "a read stamps nothing";
    ecs.GetComponent(a, vec, ComponentAccess::Write);
    EXPECT_EQ(chunkVersions[1][0], 7u);
    EXPECT_EQ(columnVersions[1], 7u);
    EXPECT_EQ(chunkVersions[0][0], 1u) << "only the written column";

    ecs.SetChangeVersion(3);
    ecs.GetComponent(a, vec, ComponentAccess::Write);
    EXPECT_EQ(chunkVersions[1][0], 7u);
    EXPECT_EQ(columnVersions[1], 7u);
}

TEST_F(StorageGroup, AMovedRowCarriesItsChunkVersionIntoTheHole) {
    std::vector<Entity> made;
    for (int i = 0; i < 4097; ++i) {
        made.push_back(ecs.CreateEntity());
        AddDefault(ecs, made.back(), tag);
    }
    DefaultEcsGroup* group = GroupOf(made[0]);
    ecs.SetChangeVersion(9);
    ecs.GetComponent(made[4096], tag, ComponentAccess::Write); // chunk 1 at 9, chunk 0 at 1
    ecs.SetChangeVersion(2);
    ecs.DestroyEntity(made[5]);
    EXPECT_EQ(group->GetChunkVersions()[0][0], 9u);
    EXPECT_EQ(group->GetChunks().size(), 1u);
}

TEST_F(StorageGroup, GetOfAnAbsentIdLogsAndReturnsNull) {
    const Entity a = ecs.CreateEntity();
    AddDefault(ecs, a, tag);
    DefaultEcsGroup* group = GroupOf(a);
    LogCapture log;
    EXPECT_EQ(group->Get(0, vec), nullptr);
    EXPECT_EQ(group->GetComponentData(0, vec, ComponentAccess::Write), nullptr);
    const std::string out = log.Take();
    EXPECT_NE(out.find("engine/vant/entity/EcsStorageGroup:169 - DefaultEcsGroup::Get - component id doesn't exist "
                       "in component info map : " +
                       std::to_string(vec)),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("component info map", out.find("component info map") + 1), std::string::npos)
        << "GetComponentData is silent";
    EXPECT_EQ(group->FindColumn(vec), group->GetComponentInfos().data() + group->GetComponentInfos().size());
    EXPECT_NE(group->Get(0, tag), nullptr);
}

TEST_F(StorageGroup, CreationNeedsAManagerForEveryIdAndARowThatFits) {
    ComponentMask unknown = Mask({tag, 40, 41});
    {
        LogCapture log;
        EXPECT_EQ(ecs.CreateGroup(unknown, nullptr, 0), nullptr);
        const std::string out = log.Take();
        for (int id : {40, 41})
            EXPECT_NE(out.find("engine/vant/entity/Ecs:484 - Register component first before creating group. Failed "
                               "to create group. Component id " +
                               std::to_string(id)),
                      std::string::npos)
                << out;
    }
    EXPECT_EQ(ecs.GetGroupCount(), 0u);
    EXPECT_EQ(ecs.GetGroupPool().GetPageCount(), 0u);
    EXPECT_EQ(ecs.CreateGroup(ComponentMask(), nullptr, 0), nullptr) << "no components, no keys: no group";

    const std::int32_t huge = RegisterComponent<Huge>(ecs, "Huge");
    {
        LogCapture log;
        EXPECT_EQ(ecs.CreateGroup(Mask({huge}), nullptr, 0), nullptr);
        EXPECT_NE(log.Take().find("does not fit a storage chunk of 16384 bytes"), std::string::npos);
    }
    // An entity that asks for such a row is refused and keeps what it had.
    const Entity e = ecs.CreateEntity();
    static_cast<Tag4*>(AddDefault(ecs, e, tag))->value = 77;
    DefaultEcsGroup* home = GroupOf(e);
    {
        LogCapture log;
        EXPECT_FALSE(ecs.SetSignature(e, Mask({tag, huge})));
        EXPECT_FALSE(ecs.SetSignature(e, Mask({tag, 40})));
    }
    EXPECT_EQ(ecs.GetSignature(e), Mask({tag}));
    EXPECT_EQ(GroupOf(e), home);
    EXPECT_EQ(RowOf(e), 0);
    EXPECT_EQ(static_cast<Tag4*>(ecs.GetComponent(e, tag, ComponentAccess::Read))->value, 77u);

    const Vant::SharedComponentKey key = 0x0000000500000009ull;
    DefaultEcsGroup* keyed = ecs.CreateGroup(ComponentMask(), &key, 1);
    ASSERT_NE(keyed, nullptr) << "a shared key alone makes a group without columns";
    EXPECT_EQ(keyed->GetRowsPerChunk(), 16384);
    EXPECT_EQ(keyed->GetColumnCount(), 0);
    EXPECT_EQ(keyed->GetSharedKeyHash(), key);
}

TEST_F(StorageGroup, SharedKeysAreSortedByLowThenHighHalf) {
    const Vant::SharedComponentKey keys[] = {0x0000000100000002ull, 0x0000000000000002ull, 0x0000000200000001ull};
    DefaultEcsGroup* group = ecs.CreateGroup(Mask({tag}), keys, 3);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(
        std::vector<Vant::SharedComponentKey>(group->GetSharedKeys().begin(), group->GetSharedKeys().end()),
        (std::vector<Vant::SharedComponentKey>{0x0000000200000001ull, 0x0000000000000002ull, 0x0000000100000002ull}));
    EXPECT_EQ(group->GetSharedKeyHash(), keys[0] ^ keys[1] ^ keys[2]);
    EXPECT_EQ(ecs.FindGroup(EcsGroupKey{Mask({tag}), keys[0] ^ keys[1] ^ keys[2]}), group);
    EXPECT_EQ(ecs.FindGroup(EcsGroupKey{Mask({tag}), 0}), nullptr);
}

TEST_F(StorageGroup, RemovingEmptyGroupsKeepsTheListsByComponentRight) {
    const Entity kept = ecs.CreateEntity();
    AddDefault(ecs, kept, tag);
    AddDefault(ecs, kept, vec); // leaves {tag} empty, {tag, vec} holds it
    for (std::int32_t id : {wide, vec})
        ASSERT_NE(ecs.CreateGroup(Mask({id}), nullptr, 0), nullptr);
    ASSERT_NE(ecs.CreateGroup(Mask({tag, wide}), nullptr, 0), nullptr);
    ASSERT_EQ(ecs.GetGroupCount(), 5u);

    ecs.RemoveEmptyStorageGroups(0);
    EXPECT_EQ(ecs.GetGroupCount(), 1u);
    EXPECT_EQ(ecs.FindGroup(EcsGroupKey{Mask({tag, vec}), 0}), GroupOf(kept));
    for (std::int32_t id : {tag, vec}) {
        ASSERT_NE(ecs.GetGroupsWithComponent(id), nullptr);
        EXPECT_EQ(*ecs.GetGroupsWithComponent(id), (Vant::Vector<DefaultEcsGroup*>{GroupOf(kept)}));
    }
    EXPECT_TRUE(ecs.GetGroupsWithComponent(wide)->empty());
    EXPECT_EQ(Component<Tag4>(ecs, kept, tag)->value, 0u);

    // Probing: at most `count` groups go, never one with rows.
    for (const ComponentMask& mask : {Mask({wide}), Mask({counted}), Mask({wide, counted}), Mask({tag, counted}),
                                      Mask({tag, wide, counted}), Mask({vec, counted})})
        ASSERT_NE(ecs.CreateGroup(mask, nullptr, 0), nullptr);
    ASSERT_EQ(ecs.GetGroupCount(), 7u);
    ecs.RemoveEmptyStorageGroups(3);
    EXPECT_GE(ecs.GetGroupCount(), 4u);
    EXPECT_NE(ecs.FindGroup(EcsGroupKey{Mask({tag, vec}), 0}), nullptr);
    for (int round = 0; round < 200 && ecs.GetGroupCount() > 1; ++round)
        ecs.RemoveEmptyStorageGroups(3);
    EXPECT_EQ(ecs.GetGroupCount(), 1u) << "probes reach every group in the end";
    EXPECT_EQ(ecs.FindGroup(EcsGroupKey{Mask({tag, vec}), 0}), GroupOf(kept));

    ecs.DestroyEntity(kept);
    ecs.RemoveEmptyStorageGroups(0);
    EXPECT_EQ(ecs.GetGroupCount(), 0u);
    ecs.RemoveEmptyStorageGroups(3);
    EXPECT_EQ(ecs.GetGroupCount(), 0u);
}

TEST(StorageGroupPool, The129thGroupOpensASecondPageAndAnEmptiedPageGoes) {
    RecordingEcs ecs;
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 8; ++i)
        ids.push_back(RegisterComponent<Tag4>(ecs, ("Tag" + std::to_string(i)).c_str()));
    auto maskOf = [&](int n) {
        ComponentMask mask;
        for (int bit = 0; bit < 8; ++bit)
            if (n & (1 << bit))
                mask.Set(static_cast<std::uint32_t>(ids[bit]));
        return mask;
    };
    std::vector<Entity> holders;
    for (int n = 1; n <= 129; ++n) {
        ASSERT_NE(ecs.CreateGroup(maskOf(n), nullptr, 0), nullptr);
        EXPECT_EQ(ecs.GetGroupPool().GetPageCount(), n <= 128 ? 1u : 2u) << n;
        if (n <= 128) {
            holders.push_back(ecs.CreateEntity());
            ecs.SetSignature(holders.back(), maskOf(n));
        }
    }
    ecs.RemoveEmptyStorageGroups(0); // only the 129th is empty
    EXPECT_EQ(ecs.GetGroupCount(), 128u);
    EXPECT_EQ(ecs.GetGroupPool().GetPageCount(), 1u);

    for (Entity e : holders)
        ecs.DestroyEntity(e);
    ecs.RemoveEmptyStorageGroups(0);
    EXPECT_EQ(ecs.GetGroupPool().GetPageCount(), 0u);
}

} // namespace
