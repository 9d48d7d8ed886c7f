#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include <boost/thread/future.hpp>

#include "engine/vant/entity/DefaultEcsGroup.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldExecutor.h"
#include "engine/vant/entity/bounds/BoundsComponent.h"
#include "engine/vant/entity/bounds/BoundsSystem.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/math/Quaternion.h"

namespace BoundsSystemTest {

using Vant::BoundsComponent;
using Vant::BoundsSystem;
using Vant::Entity;
using Vant::TransformComponent;
using Vant::Math::Aabb;
using Vant::Math::Quaternion;
using Vant::Math::Transform;
using Vant::Math::Vector3;

// Keeps the jobs it is handed, to be run when the test says.
class BoundsJobContext : public Vant::SystemExecutionContext {
public:
    void RunJob(std::function<void()> job) override { jobs.push_back(std::move(job)); }
    void AwaitFuture(boost::future<void>) override {}
    std::vector<std::function<void()>> jobs;
};

Transform PlaceAt(Vector3 position, Quaternion orientation = {}, Vector3 scale = Vector3::One()) {
    Transform t;
    t.position = position;
    t.orientation = orientation;
    t.scale = scale;
    return t;
}

class BoundsSystemRun : public ::testing::Test {
protected:
    BoundsSystemRun() {
        auto owned = Vant::MakeShared<BoundsSystem>(Vant::GetAllocatorCore());
        system = owned.get();
        EXPECT_TRUE(world.AddSystem(Vant::SharedPtr<Vant::System>(owned)));
        transformId = world.GetEcs().RegisterComponentType(Vant::TypeHashOf<TransformComponent>());
        boundsId = static_cast<std::int32_t>(
            world.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<BoundsComponent>()));
    }

    Entity Spawn(const Transform& world_, const Aabb& local) {
        const Entity e = world.CreateEntity();
        static_cast<TransformComponent*>(world.GetEcs().AddComponentDefault(e, transformId))->world = world_;
        BoundsComponent value;
        value.aabb = local;
        world.GetEcs().AddComponentValue(e, boundsId, &value, false);
        return e;
    }

    // One logic step: the update, then the jobs it handed out.
    std::size_t Step() {
        system->PreUpdate();
        BoundsJobContext context;
        system->Update(0.0f, context);
        for (auto& job : context.jobs)
            job();
        system->SetLastRunVersion(world.GetEcs().GetChangeVersion());
        world.GetEcs().RaiseChangeVersion();
        return context.jobs.size();
    }

    const Aabb& WorldBox(Entity e) { return world.GetComponent<BoundsComponent>(e)->worldAabb; }

    Vant::World world;
    BoundsSystem* system = nullptr;
    std::int32_t transformId = -1;
    std::int32_t boundsId = -1;
};

void ExpectBoxNear(const Aabb& actual, const Aabb& expected) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(actual.center[axis], expected.center[axis], 1e-4f) << axis;
        EXPECT_NEAR(actual.halfExtents[axis], expected.halfExtents[axis], 1e-4f) << axis;
    }
}

TEST_F(BoundsSystemRun, DeclaresItsComponentsAndCreatesTheBoundsManager) {
    EXPECT_STREQ(system->GetTypeName(), "BoundsSystem");
    EXPECT_EQ(static_cast<std::uint32_t>(system->GetTypeHash()), 0x4DE9F409u);
    EXPECT_EQ(system->GetReadMask(), Vant::ComponentMask::Of(static_cast<std::uint32_t>(transformId)));
    EXPECT_EQ(system->GetWriteMask(), Vant::ComponentMask::Of(static_cast<std::uint32_t>(boundsId)));
    EXPECT_NE(dynamic_cast<Vant::BoundsComponentManager*>(world.GetEcs().GetComponentManager(boundsId)), nullptr);
    EXPECT_EQ(static_cast<std::uint32_t>(Vant::TypeHashOf<BoundsComponent>()), 0x7823A7F7u);
}

TEST_F(BoundsSystemRun, ComputesWorldBoxesFromTheWorldTransform) {
    const float root = std::sqrt(0.5f);
    struct Case {
        const char* name;
        Transform transform;
        Aabb local;
        Aabb expected;
    };
    const Case cases[] = {
        {"quarter turn about y swaps x and z", PlaceAt({5, 6, 7}, Quaternion(root, 0, root, 0)),
         Aabb({0, 0, 0}, {1, 2, 3}), Aabb({5, 6, 7}, {3, 2, 1})},
        {"scale doubles offset and size", PlaceAt({1, 0, 0}, {}, {2, 2, 2}), Aabb({1, 1, 1}, {1, 2, 3}),
         Aabb({3, 2, 2}, {2, 4, 6})},
        {"empty box stays empty", PlaceAt({1, 2, 3}, {}, {3, 1, 2}), Aabb(), Aabb({1, 2, 3}, {-3, -1, -2})},
        {"zero scale gives a point", PlaceAt({1, 2, 3}, {}, {0, 0, 0}), Aabb(), Aabb({1, 2, 3}, {0, 0, 0})},
    };
    std::vector<Entity> entities;
    for (const Case& c : cases)
        entities.push_back(Spawn(c.transform, c.local));
    for (std::size_t i = 0; i < entities.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Filled at creation already.
        ExpectBoxNear(WorldBox(entities[i]), cases[i].expected);
    }
    for (std::size_t i = 0; i < entities.size(); ++i)
        world.GetComponentForWrite<BoundsComponent>(entities[i])->worldAabb = Aabb();
    Step();
    for (std::size_t i = 0; i < entities.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ExpectBoxNear(WorldBox(entities[i]), cases[i].expected);
    }
}

// Seven entities: one group of four on the wide path and three on the scalar path, all equal to
// the one-box formula to the bit.
TEST_F(BoundsSystemRun, WidePathEqualsTheScalarFormula) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    std::vector<Entity> entities;
    for (int i = 0; i < 7; ++i) {
        Quaternion q(value(random), value(random), value(random), value(random));
        const float length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
        q = Quaternion(q.w / length, q.x / length, q.y / length, q.z / length);
        entities.push_back(
            Spawn(PlaceAt({value(random), value(random), value(random)}, q, {value(random), 1.0f, value(random)}),
                  Aabb({value(random), value(random), value(random)}, {value(random), value(random), 1.0f})));
    }
    Step();
    for (Entity e : entities) {
        const Aabb expected = BoundsSystem::TransformBox(world.GetComponent<TransformComponent>(e)->world,
                                                         world.GetComponent<BoundsComponent>(e)->aabb);
        EXPECT_EQ(WorldBox(e), expected);
    }
}

TEST_F(BoundsSystemRun, VisitsOnlyChunksWhoseTransformOrBoundsChanged) {
    EXPECT_EQ(Step(), 0u); // nothing to visit: no task
    const Entity e = Spawn(PlaceAt({1, 2, 3}), Aabb({0, 0, 0}, {1, 1, 1}));
    Step();
    // Written behind the store's back: no change version raised, so the next step leaves it.
    const Aabb marker({9, 9, 9}, {9, 9, 9});
    const_cast<BoundsComponent*>(world.GetComponent<BoundsComponent>(e))->worldAabb = marker;
    Step();
    EXPECT_EQ(WorldBox(e), marker);

    world.GetComponentForWrite<TransformComponent>(e)->world.position = Vector3(10, 0, 0);
    Step();
    ExpectBoxNear(WorldBox(e), Aabb({10, 0, 0}, {1, 1, 1}));

    world.GetComponentForWrite<BoundsComponent>(e)->aabb = Aabb({0, 0, 0}, {2, 2, 2});
    Step();
    ExpectBoxNear(WorldBox(e), Aabb({10, 0, 0}, {2, 2, 2}));
}

// Views are cut into ceil(n / 100) tasks of n / tasks views; the rest runs on the calling thread.
TEST_F(BoundsSystemRun, SplitsChangedChunksIntoTasksOfAtMostOneHundred) {
    const Entity probe = Spawn(PlaceAt({0, 0, 0}), Aabb({0, 0, 0}, {1, 1, 1}));
    const Vant::DefaultEcsGroup* group = world.GetEcs().GetGroupsWithComponent(boundsId)->front();
    const std::uint32_t rows = static_cast<std::uint32_t>(group->GetRowsPerChunk());
    struct Split {
        std::uint32_t chunks;
        std::size_t tasks;
        std::uint32_t perTask;
    };
    std::uint32_t made = 1;
    for (const Split& split : {Split{0, 0, 0}, Split{100, 1, 100}, Split{101, 2, 50}, Split{250, 3, 83}}) {
        SCOPED_TRACE(split.chunks);
        while (made < split.chunks * rows) {
            Spawn(PlaceAt({1, 1, 1}), Aabb({0, 0, 0}, {1, 1, 1}));
            ++made;
        }
        Step();
        if (split.chunks != 0) {
            // Every chunk changes: each entity's bounds written through the store.
            world.GetEcs().ForEachWithComponent(
                boundsId, [&](Entity e, void*) { world.GetComponentForWrite<BoundsComponent>(e)->worldAabb = Aabb(); });
        }
        system->PreUpdate();
        BoundsJobContext context;
        system->Update(0.0f, context);
        EXPECT_EQ(context.jobs.size(), split.tasks);
        const std::size_t views = system->GetQuery().GetViews().size();
        EXPECT_EQ(views, split.chunks);
        // Each job fills exactly its share of chunks.
        for (auto& job : context.jobs) {
            std::uint32_t filledBefore = 0;
            world.GetEcs().ForEachWithComponent(boundsId, [&](Entity, void* data) {
                filledBefore += static_cast<BoundsComponent*>(data)->worldAabb.IsEmpty() ? 0 : 1;
            });
            job();
            std::uint32_t filledAfter = 0;
            world.GetEcs().ForEachWithComponent(boundsId, [&](Entity, void* data) {
                filledAfter += static_cast<BoundsComponent*>(data)->worldAabb.IsEmpty() ? 0 : 1;
            });
            EXPECT_EQ(filledAfter - filledBefore, split.perTask * rows);
        }
        system->SetLastRunVersion(world.GetEcs().GetChangeVersion());
        world.GetEcs().RaiseChangeVersion();
        EXPECT_GE(system->GetQuery().GetViewCapacity(), 1000u);
    }
    ExpectBoxNear(WorldBox(probe), Aabb({0, 0, 0}, {1, 1, 1}));
}

TEST_F(BoundsSystemRun, BoundsWithoutATransformKeepTheirWorldBox) {
    const Entity e = world.CreateEntity();
    auto* bounds = static_cast<BoundsComponent*>(world.GetEcs().AddComponentDefault(e, boundsId));
    EXPECT_EQ(bounds->worldAabb, Aabb());
    Step();
    EXPECT_EQ(WorldBox(e), Aabb());
}

// Templates carry the local box as a description: applying one gives the entity that box and lets the
// bounds system fill the world box, again when the component is reused; capturing writes it back.
TEST_F(BoundsSystemRun, TemplatesCarryTheLocalBoxAsItsDescription) {
    const Aabb unit(Vector3(0, 0, 0), Vector3(1, 1, 1));
    const Aabb tall(Vector3(0, 2, 0), Vector3(1, 2, 1));
    Vant::EntityTemplate first, second, none;
    first.AddComponentAndUnremove<Vant::LocalAabbDesc>()->localAabb = unit;
    second.AddComponentAndUnremove<Vant::LocalAabbDesc>()->localAabb = tall;

    const Entity e = world.CreateEntity();
    static_cast<TransformComponent*>(world.GetEcs().AddComponentDefault(e, transformId))->world =
        PlaceAt(Vector3(10, 0, 0));
    world.ApplyTemplate(e, none, Vant::ComponentMask::Full(), false);
    EXPECT_EQ(world.GetComponent<BoundsComponent>(e), nullptr);

    world.ApplyTemplate(e, first, Vant::ComponentMask::Full(), false);
    ASSERT_NE(world.GetComponent<BoundsComponent>(e), nullptr);
    EXPECT_EQ(world.GetComponent<BoundsComponent>(e)->aabb, unit);
    ExpectBoxNear(WorldBox(e), Aabb(Vector3(10, 0, 0), Vector3(1, 1, 1)));

    world.ApplyTemplate(e, second, Vant::ComponentMask::Full(), false);
    EXPECT_EQ(world.GetComponent<BoundsComponent>(e)->aabb, tall);
    ExpectBoxNear(WorldBox(e), Aabb(Vector3(10, 2, 0), Vector3(1, 2, 1)));

    Vant::EntityTemplate captured;
    world.CreateTemplateFromEntity(captured, e, Vant::ComponentMask::Full());
    const auto* desc =
        static_cast<const Vant::LocalAabbDesc*>(captured.GetComponent(Vant::TypeHashOf<Vant::LocalAabbDesc>(), false));
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->localAabb, tall);
    EXPECT_EQ(captured.GetComponent(Vant::TypeHashOf<BoundsComponent>(), false), nullptr);

    auto* manager = dynamic_cast<Vant::BoundsComponentManager*>(world.GetEcs().GetComponentManager(boundsId));
    ASSERT_NE(manager, nullptr);
    world.DestroyEntity(e);
    EXPECT_EQ(manager->UnpackFromTemplate(world, e, first), nullptr);
}

} // namespace BoundsSystemTest
