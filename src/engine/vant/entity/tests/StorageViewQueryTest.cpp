#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include <boost/thread/executors/basic_thread_pool.hpp>
#include <boost/thread/executors/generic_executor_ref.hpp>

#include "engine/vant/entity/DefaultEcsGroup.h"
#include "engine/vant/entity/EcsQuery.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/tests/WorldTestSupport.h"

namespace StorageViewQueryTest {

using Vant::ComponentMask;
using Vant::Entity;
using Vant::StorageView;
using Vant::StorageViewQuery;

struct QueryPosition {
    float x = 0.0f;
    float y = 0.0f;
};
struct QueryVelocity {
    float dx = 0.0f;
};
struct QueryFrozen {
    int reason = 0;
};

class StorageViewQueryRun : public ::testing::Test {
protected:
    StorageViewQueryRun() {
        positionId = VantTest::RegisterInWorld<QueryPosition>(world, false);
        velocityId = VantTest::RegisterInWorld<QueryVelocity>(world, false);
        frozenId = VantTest::RegisterInWorld<QueryFrozen>(world, false);
    }
    Entity Make(bool velocity, bool frozen, float x) {
        const Entity e = world.CreateEntity();
        static_cast<QueryPosition*>(world.GetEcs().AddComponentDefault(e, positionId))->x = x;
        if (velocity)
            world.GetEcs().AddComponentDefault(e, velocityId);
        if (frozen)
            world.GetEcs().AddComponentDefault(e, frozenId);
        return e;
    }
    StorageViewQuery MakeQuery(bool excludeFrozen) {
        StorageViewQuery query;
        const std::int32_t required[2] = {positionId, velocityId};
        query.Init(world.GetEcs(), required, 2,
                   excludeFrozen ? ComponentMask::Of(static_cast<std::uint32_t>(frozenId)) : ComponentMask());
        return query;
    }
    // The entities of the gathered views, in view order.
    std::vector<Entity> EntitiesOf(const StorageViewQuery& query) {
        std::vector<Entity> out;
        for (const StorageView& view : query.GetViews())
            for (std::uint32_t row = 0; row < view.count; ++row)
                out.push_back(view.entities[row]);
        return out;
    }

    Vant::World world;
    std::int32_t positionId = -1;
    std::int32_t velocityId = -1;
    std::int32_t frozenId = -1;
};

TEST_F(StorageViewQueryRun, ViewsCoverTheRequiredAndNoExcludedEntities) {
    const Entity moving = Make(true, false, 1.0f);
    const Entity frozen = Make(true, true, 2.0f);
    Make(false, false, 3.0f);
    for (bool exclude : {false, true}) {
        StorageViewQuery query = MakeQuery(exclude);
        query.GatherStorageViews();
        const std::vector<Entity> seen = EntitiesOf(query);
        const std::set<Entity> expected = exclude ? std::set<Entity>{moving} : std::set<Entity>{moving, frozen};
        EXPECT_EQ(std::set<Entity>(seen.begin(), seen.end()), expected) << exclude;
        EXPECT_EQ(seen.size(), expected.size());
        for (const StorageView& view : query.GetViews())
            for (std::uint32_t row = 0; row < view.count; ++row) {
                const auto* stored = static_cast<const QueryPosition*>(
                    world.GetEcs().GetComponent(view.entities[row], positionId, Vant::ComponentAccess::Read));
                EXPECT_EQ(view.Column<QueryPosition>(0)[row].x, stored->x);
            }
    }
}

TEST_F(StorageViewQueryRun, ChangeFilterKeepsChunksWrittenAfterTheLastRun) {
    std::vector<Entity> entities;
    for (int i = 0; i < 2000; ++i)
        entities.push_back(Make(true, false, static_cast<float>(i)));
    StorageViewQuery query = MakeQuery(false);
    query.SetChangeFilter(ComponentMask::Of(static_cast<std::uint32_t>(velocityId)));
    query.SetLastRunVersion(world.GetEcs().GetChangeVersion());
    world.GetEcs().RaiseChangeVersion();
    query.GatherStorageViews();
    EXPECT_TRUE(query.GetViews().empty());

    // A write to another column does not pass the filter; one to the filtered column does.
    world.GetEcs().GetComponent(entities[5], positionId, Vant::ComponentAccess::Write);
    query.GatherStorageViews();
    EXPECT_TRUE(query.GetViews().empty());
    world.GetEcs().GetComponent(entities[1500], velocityId, Vant::ComponentAccess::Write);
    query.GatherStorageViews();
    ASSERT_EQ(query.GetViews().size(), 1u);
    const std::vector<Entity> seen = EntitiesOf(query);
    EXPECT_NE(std::find(seen.begin(), seen.end(), entities[1500]), seen.end());

    // A stamp raises the chunk and the group past the version, and only that chunk.
    const StorageView view = query.GetViews().front();
    query.SetLastRunVersion(world.GetEcs().GetChangeVersion());
    query.SetChangeFilter(ComponentMask::Of(static_cast<std::uint32_t>(positionId)));
    Vant::EcsQuery::StampView(view, 0, world.GetEcs().GetChangeVersion() + 1);
    query.GatherStorageViews();
    ASSERT_EQ(query.GetViews().size(), 1u);
    EXPECT_EQ(query.GetViews().front().chunkIndex, view.chunkIndex);
    EXPECT_EQ(view.group->GetColumnVersions()[static_cast<std::size_t>(view.columns[0])],
              world.GetEcs().GetChangeVersion() + 1);
}

// Each view once, on the pool's threads, for groups small (batched) and large (cut by cores).
TEST_F(StorageViewQueryRun, ParallelVisitRunsEveryViewOnce) {
    for (int i = 0; i < 30; ++i)
        Make(true, true, 1.0f); // a small group
    for (int i = 0; i < 20000; ++i)
        Make(true, false, 1.0f); // a large one
    StorageViewQuery query = MakeQuery(false);
    query.GatherStorageViews();
    ASSERT_GT(query.GetViews().size(), 2u);

    struct Seen {
        std::mutex lock;
        std::map<const unsigned char*, int> visits;
    } seen;
    boost::executors::basic_thread_pool pool(3);
    boost::executors::generic_executor_ref executor(pool);
    // A large cost per entity cuts even the small group off as a task of its own.
    for (std::uint32_t cost : {1u, 100000u}) {
        seen.visits.clear();
        query.VisitViewsParallel(
            [](void* context, const StorageView& view) {
                auto& s = *static_cast<Seen*>(context);
                std::lock_guard<std::mutex> guard(s.lock);
                ++s.visits[view.data];
            },
            &seen, cost, executor);
        ASSERT_EQ(seen.visits.size(), query.GetViews().size()) << cost;
        for (const auto& [data, count] : seen.visits)
            EXPECT_EQ(count, 1);
    }
    pool.close();
    pool.join();
}

} // namespace StorageViewQueryTest
