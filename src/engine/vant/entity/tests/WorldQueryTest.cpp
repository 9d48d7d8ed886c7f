#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/vant/entity/DefaultEcsGroup.h"
#include "engine/vant/entity/EcsChunkVisitor.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "engine/vant/entity/tests/WorldTestSupport.h"

namespace WorldQueryTest {

using Vant::DefaultEcsGroup;
using Vant::Entity;
using Vant::World;

struct Spot {
    float x = 0, y = 0, z = 0;
};
struct Drift {
    float x = 0, y = 0, z = 0;
};
struct Mark {
    std::uint32_t v = 0;
};
struct Never {
    int unused = 0;
};
struct Flag {}; // no data

class WorldQuery : public ::testing::Test {
protected:
    void SetUp() override {
        spot = VantTest::RegisterInWorld<Spot>(world, false);
        drift = VantTest::RegisterInWorld<Drift>(world, false);
        mark = VantTest::RegisterInWorld<Mark>(world, false);
        flag = VantTest::RegisterInWorld<Flag>(world, false);
    }
    Entity Make(bool withDrift, bool withMark, float x) {
        Vant::Ecs& ecs = world.GetEcs();
        const Entity e = ecs.CreateEntity();
        static_cast<Spot*>(ecs.AddComponentDefault(e, spot))->x = x;
        if (withDrift)
            ecs.AddComponentDefault(e, drift);
        if (withMark)
            ecs.AddComponentDefault(e, mark);
        return e;
    }
    DefaultEcsGroup* GroupOf(Entity e) { return world.GetEcs().GetEntityInfo(e.GetIndex()).group; }
    std::uint32_t ChunkVersion(DefaultEcsGroup* group, std::int32_t id, std::size_t chunk) {
        return group->GetChunkVersions()[static_cast<std::size_t>(group->FindColumn(id)->columnIndex)][chunk];
    }
    std::uint32_t ColumnVersion(DefaultEcsGroup* group, std::int32_t id) {
        return group->GetColumnVersions()[static_cast<std::size_t>(group->FindColumn(id)->columnIndex)];
    }

    World world;
    std::int32_t spot = -1, drift = -1, mark = -1, flag = -1;
};

// Groups in selection order; in each, the last chunk first and its last row first. The function gets
// the components in the order of the query's types.
TEST_F(WorldQuery, VisitsLastChunkAndLastRowFirstWithComponentsInQueryOrder) {
    std::vector<Entity> plain, marked;
    for (int i = 0; i < 1000; ++i)
        plain.push_back(Make(true, false, static_cast<float>(i)));
    for (int i = 0; i < 3; ++i)
        marked.push_back(Make(true, true, 10000.0f + static_cast<float>(i)));
    DefaultEcsGroup* plainGroup = GroupOf(plain[0]);
    ASSERT_EQ(plainGroup->GetChunks().size(), 2u); // 24-byte rows: 682 per chunk

    std::vector<Entity> expected;
    Vant::Vector<DefaultEcsGroup*> groups;
    world.GetEcs().CollectGroups(groups, world.MakeSignature<Spot, Drift>(), Vant::ComponentMask());
    for (DefaultEcsGroup* group : groups) {
        const std::size_t perChunk = static_cast<std::size_t>(group->GetRowsPerChunk());
        for (std::size_t c = group->GetChunks().size(); c-- > 0;)
            for (std::size_t r = group->GetChunks()[c].rowsUsed; r-- > 0;)
                expected.push_back(group->GetEntities()[c * perChunk + r]);
    }
    ASSERT_EQ(expected.size(), 1003u);

    std::vector<Entity> seen;
    world.ForEach<const Drift, Spot>([&](Entity e, const Drift& d, Spot& s) {
        seen.push_back(e);
        EXPECT_EQ(&s, world.GetEcs().GetComponent(e, spot, Vant::ComponentAccess::Read));
        EXPECT_EQ(&d, world.GetEcs().GetComponent(e, drift, Vant::ComponentAccess::Read));
    });
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(seen.front(), plainGroup == groups[0] ? plain.back() : marked.back());

    // A type without data is visited through its one address.
    int flagged = 0;
    world.GetEcs().AddComponentDefault(plain[5], flag);
    world.ForEach<Flag, const Spot>([&](Entity e, Flag&, const Spot& s) {
        EXPECT_EQ(e, plain[5]);
        EXPECT_EQ(s.x, 5.0f);
        ++flagged;
    });
    EXPECT_EQ(flagged, 1);
}

// Written columns of every visited chunk take the store's version (or keep a larger one), both per
// chunk and per group; read columns keep theirs; empty chunks are neither visited nor stamped.
TEST_F(WorldQuery, StampsWrittenColumnsOfVisitedChunksOnly) {
    Vant::Ecs& ecs = world.GetEcs();
    std::vector<Entity> all;
    for (int i = 0; i < 1000; ++i)
        all.push_back(Make(true, false, 1.0f));
    DefaultEcsGroup* group = GroupOf(all[0]);
    ASSERT_EQ(group->GetChunks().size(), 2u);
    const std::uint32_t created = ChunkVersion(group, drift, 1);

    ecs.SetChangeVersion(7);
    int rows = 0;
    world.ForEach<Spot, const Drift>([&](Entity, Spot& s, const Drift&) {
        s.x += 1.0f;
        ++rows;
    });
    EXPECT_EQ(rows, 1000);
    EXPECT_EQ(ChunkVersion(group, spot, 0), 7u);
    EXPECT_EQ(ChunkVersion(group, spot, 1), 7u);
    EXPECT_EQ(ColumnVersion(group, spot), 7u);
    EXPECT_EQ(ChunkVersion(group, drift, 1), created);

    // A larger version stays; a lower stamp changes nothing.
    ecs.SetChangeVersion(20);
    ecs.GetComponent(all[0], spot, Vant::ComponentAccess::Write);
    ecs.SetChangeVersion(9);
    world.ForEach<Spot>([](Entity, Spot&) {});
    EXPECT_EQ(ChunkVersion(group, spot, 0), 20u);
    EXPECT_EQ(ChunkVersion(group, spot, 1), 9u);
    EXPECT_EQ(ColumnVersion(group, spot), 20u);

    // Emptied: the first chunk stays with no rows, and a query neither visits nor stamps it.
    for (Entity e : all)
        ecs.DestroyEntity(e);
    ASSERT_EQ(group->GetChunks().size(), 1u);
    ecs.SetChangeVersion(50);
    world.ForEach<Spot, Drift>([](Entity, Spot&, Drift&) { ADD_FAILURE(); });
    EXPECT_EQ(ChunkVersion(group, spot, 0), 20u);
    EXPECT_EQ(ColumnVersion(group, spot), 20u);
}

// Queries that match no group call nothing, stamp nothing and still give a new type its id.
TEST_F(WorldQuery, AQueryThatMatchesNothingOnlyAllocatesIds) {
    Make(true, false, 1.0f);
    const std::uint32_t ids = world.GetEcs().GetComponentIdRegistry().GetNextId();
    world.ForEach<Spot, Never>([](Entity, Spot&, Never&) { ADD_FAILURE(); });
    EXPECT_EQ(world.GetEcs().GetComponentIdRegistry().GetNextId(), ids + 1);
    EXPECT_NE(world.GetEcs().GetComponentIdRegistry().FindId(Vant::TypeHashOf<Never>()),
              Vant::ComponentIdRegistry::kNoId);
    world.ForEach<Mark, Drift>([](Entity, Mark&, Drift&) { ADD_FAILURE(); });
}

// Filtered: a chunk is visited when one of the filter columns was written after the version.
TEST_F(WorldQuery, ChangedQueriesVisitChunksWrittenAfterTheirVersion) {
    Vant::Ecs& ecs = world.GetEcs();
    std::vector<Entity> all;
    for (int i = 0; i < 1000; ++i)
        all.push_back(Make(true, false, 0.0f));
    DefaultEcsGroup* group = GroupOf(all[0]);
    const std::size_t perChunk = static_cast<std::size_t>(group->GetRowsPerChunk());
    auto entityInChunk = [&](std::size_t chunk) { return group->GetEntities()[chunk * perChunk]; };
    auto stampAt = [&](std::uint32_t version, std::size_t chunk, std::int32_t id) {
        ecs.SetChangeVersion(version);
        ecs.GetComponent(entityInChunk(chunk), id, Vant::ComponentAccess::Write);
    };
    stampAt(10, 0, spot);
    stampAt(10, 1, spot);
    stampAt(10, 0, drift);
    stampAt(10, 1, drift);
    stampAt(11, 1, spot);  // chunk 1: Spot at v + 1
    stampAt(12, 0, drift); // chunk 0: Drift at v + 2
    ecs.SetChangeVersion(30);

    auto chunksSeen = [&](auto filter, std::uint32_t version) {
        std::vector<std::size_t> chunks;
        world.ForEachChanged<decltype(filter), const Spot>(version, [&](Entity e, const Spot&) {
            const std::size_t chunk = static_cast<std::size_t>(ecs.GetEntityInfo(e.GetIndex()).row) / perChunk;
            if (chunks.empty() || chunks.back() != chunk)
                chunks.push_back(chunk);
        });
        return chunks;
    };
    using Vant::EcsFilter;
    EXPECT_EQ(chunksSeen(EcsFilter<Spot>(), 10), (std::vector<std::size_t>{1}));
    EXPECT_EQ(chunksSeen(EcsFilter<Spot>(), 11), (std::vector<std::size_t>{}));
    EXPECT_EQ(chunksSeen(EcsFilter<Drift>(), 11), (std::vector<std::size_t>{0}));
    EXPECT_EQ(chunksSeen(EcsFilter<Spot, Drift>(), 10), (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(chunksSeen(EcsFilter<Spot, Drift>(), 12), (std::vector<std::size_t>{}));
    EXPECT_EQ(chunksSeen(EcsFilter<Spot>(), 0), (std::vector<std::size_t>{1, 0}));
    // A filter type the group lacks never passes.
    EXPECT_EQ(chunksSeen(EcsFilter<Mark>(), 0), (std::vector<std::size_t>{}));
}

// The entity-list query takes the first entity, then the last, then the one before the last...;
// it skips the dead and those lacking a type, still stamping a written type they have.
TEST_F(WorldQuery, EntityListsGoFirstThenFromTheBackAndEndEmpty) {
    Vant::Ecs& ecs = world.GetEcs();
    const Entity e1 = Make(true, true, 1.0f);
    const Entity e2 = Make(true, true, 2.0f);
    const Entity e3 = Make(true, true, 3.0f);
    const Entity e4 = Make(true, true, 4.0f);
    Vant::Vector<Entity> list = {e1, e2, e3, e4};
    std::vector<Entity> order;
    world.ForEachListed<Spot, const Mark>(list, [&](Entity e, Spot& s, const Mark&) {
        order.push_back(e);
        EXPECT_EQ(s.x, static_cast<float>(e.GetIndex() + 1));
    });
    EXPECT_EQ(order, (std::vector<Entity>{e1, e4, e3, e2}));
    EXPECT_TRUE(list.empty());

    const Entity gone = Make(true, true, 5.0f);
    const Entity noMark = Make(true, false, 6.0f);
    ecs.DestroyEntity(gone);
    DefaultEcsGroup* noMarkGroup = GroupOf(noMark);
    const std::uint32_t before = ChunkVersion(noMarkGroup, spot, 0);
    ecs.SetChangeVersion(before + 5);
    list = {gone, noMark, e2, Entity()};
    order.clear();
    world.ForEachListed<Spot, const Mark>(list, [&](Entity e, Spot&, const Mark&) { order.push_back(e); });
    EXPECT_EQ(order, (std::vector<Entity>{e2}));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(ChunkVersion(noMarkGroup, spot, 0), before + 5);
}

// A query allocates its group list and nothing else, whatever the number of groups and rows.
TEST_F(WorldQuery, OneAllocationPerQuery) {
    for (int i = 0; i < 3000; ++i)
        Make(true, i % 2 == 0, 1.0f);
    world.ForEach<Spot, const Drift>([](Entity, Spot&, const Drift&) {}); // warms the profiler up
    int rows = 0;
    {
        VantTest::AllocationCounter counter;
        world.ForEach<Spot, const Drift>([&](Entity, Spot&, const Drift&) { ++rows; });
        EXPECT_EQ(counter.Blocks(), 1);
    }
    {
        VantTest::AllocationCounter counter;
        world.ForEachChanged<Vant::EcsFilter<Spot>, const Drift>(0, [&](Entity, const Drift&) { ++rows; });
        EXPECT_EQ(counter.Blocks(), 1);
    }
    EXPECT_EQ(rows, 6000);
}

// The shared chunk visitor with a per-row function: same order, addresses from each column's element
// size, and the written columns stamped.
TEST_F(WorldQuery, TheRowVisitorCallsOncePerRowWithEachColumnsAddress) {
    Vant::Ecs& ecs = world.GetEcs();
    std::vector<Entity> all;
    for (int i = 0; i < 700; ++i)
        all.push_back(Make(false, true, static_cast<float>(i)));
    struct Seen {
        Vant::Ecs* ecs;
        std::int32_t spot, mark;
        std::vector<Entity> order;
    } seen{&ecs, spot, mark, {}};
    const Vant::TypeHash hashes[] = {Vant::TypeHashOf<Mark>(), Vant::TypeHashOf<Spot>()};
    Vant::EcsQueryDesc query;
    query.typeHashes = hashes;
    query.typeCount = 2;
    query.writtenColumns = 0b10;
    query.rowFunction = [](void* context, Entity e, void* const* addresses) {
        auto& s = *static_cast<Seen*>(context);
        s.order.push_back(e);
        EXPECT_EQ(addresses[0], s.ecs->GetComponent(e, s.mark, Vant::ComponentAccess::Read));
        EXPECT_EQ(addresses[1], s.ecs->GetComponent(e, s.spot, Vant::ComponentAccess::Read));
    };
    query.context = &seen;
    ecs.SetChangeVersion(40);
    ecs.RunQuery(query);
    ASSERT_EQ(seen.order.size(), 700u);
    EXPECT_EQ(seen.order.front(), all[699]);
    EXPECT_EQ(seen.order.back(), all[0]);
    DefaultEcsGroup* group = GroupOf(all[0]);
    EXPECT_EQ(ColumnVersion(group, spot), 40u);
    EXPECT_LT(ColumnVersion(group, mark), 40u);
}

// Typed access resolves ids in each world's own registry.
TEST(WorldTypedAccess, TwoWorldsGiveTypesTheirOwnIds) {
    World a, b;
    VantTest::RegisterInWorld<Spot>(a, false);
    VantTest::RegisterInWorld<Mark>(a, false);
    VantTest::RegisterInWorld<Mark>(b, false);
    VantTest::RegisterInWorld<Spot>(b, false);
    EXPECT_NE(a.MakeSignature<Spot>(), b.MakeSignature<Spot>());
    for (World* w : {&a, &b}) {
        Vant::Ecs& ecs = w->GetEcs();
        const Entity e = ecs.CreateEntity();
        ecs.ApplySignature(e, w->MakeSignature<Spot, Mark>());
        w->GetComponentForWrite<Spot>(e)->x = 3.0f;
        w->GetComponentForWrite<Mark>(e)->v = 9;
        EXPECT_EQ(w->GetComponent<Spot>(e)->x, 3.0f);
        EXPECT_EQ(w->GetComponent<Mark>(e)->v, 9u);
        EXPECT_EQ(w->GetComponent<Drift>(e), nullptr);
        EXPECT_EQ(w->GetComponentForWrite<Drift>(e), nullptr);
    }
    // Signatures: a repeated type sets one bit, the order of the types does not matter.
    EXPECT_EQ((a.MakeSignature<Spot, Spot>()), a.MakeSignature<Spot>());
    EXPECT_EQ((a.MakeSignature<Spot, Mark>()), (a.MakeSignature<Mark, Spot>()));
    EXPECT_EQ((a.MakeSignature<Spot, Mark>()), (a.GetEcs().MakeSignature<Spot, Mark>()));
    EXPECT_EQ((a.MakeSignature<Spot, Mark>()), (a.GetEcs().GetComponentIdRegistry().MakeSignature<Mark, Spot>()));

    // The invalid entity: null, without a warning.
    VantTest::LogCapture log;
    EXPECT_EQ(a.GetComponent<Spot>(Entity()), nullptr);
    EXPECT_EQ(log.Take(), "");
}

TEST(WorldTypedAccess, WriteAccessStampsReadAccessDoesNot) {
    World world;
    const std::int32_t spot = VantTest::RegisterInWorld<Spot>(world, false);
    const std::int32_t mark = VantTest::RegisterInWorld<Mark>(world, false);
    Vant::Ecs& ecs = world.GetEcs();
    const Entity e = ecs.CreateEntity();
    ecs.ApplySignature(e, world.MakeSignature<Spot>());
    DefaultEcsGroup* group = ecs.GetEntityInfo(e.GetIndex()).group;
    const auto column = static_cast<std::size_t>(group->FindColumn(spot)->columnIndex);
    const std::uint32_t start = group->GetColumnVersions()[column];
    ecs.SetChangeVersion(start + 10);
    world.GetComponent<Spot>(e);
    EXPECT_EQ(group->GetColumnVersions()[column], start);
    world.GetComponentForWrite<Mark>(e); // absent: nothing stamped anywhere
    EXPECT_EQ(group->GetColumnVersions()[column], start);
    EXPECT_EQ(group->FindColumn(mark), group->GetComponentInfos().data() + group->GetComponentInfos().size());
    world.GetComponentForWrite<Spot>(e);
    EXPECT_EQ(group->GetColumnVersions()[column], start + 10);
    EXPECT_EQ(group->GetChunkVersions()[column][0], start + 10);
}

// Id 255 is the last a mask holds: the type after it fails, then and on every later use.
TEST(WorldTypedAccess, TheTypeBeyondId255FailsEveryTime) {
    World world;
    Vant::ComponentIdRegistry& ids = world.GetEcs().GetComponentIdRegistry();
    for (std::uint32_t i = 0; i < 255; ++i)
        ids.GetOrAddId(Vant::MakeTypeHash(("Filler" + std::to_string(i)).c_str()));
    world.TouchComponentId<Spot>(); // id 255
    EXPECT_EQ(world.MakeSignature<Spot>(), Vant::ComponentMask::Of(255));
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            world.TouchComponentId<Drift>();
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "invalid bitset position");
        }
        EXPECT_THROW(world.GetComponent<Drift>(Entity(0)), std::out_of_range);
        EXPECT_THROW(world.ForEach<Drift>([](Entity, Drift&) {}), std::out_of_range);
    }
    EXPECT_EQ(ids.GetNextId(), 257u);
}

} // namespace WorldQueryTest
