#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/bounds/BoundsComponent.h"
#include "engine/vant/entity/bounds/BoundsComponentMemMgr.h"
#include "engine/vant/spatial/DebugBoxSink.h"
#include "engine/vant/spatial/OctreeSystem.h"
#include "engine/vant/spatial/QueryShapes.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/math/Color.h"
#include "vuz/vant/math/Quaternion.h"

namespace OctreeSystemTest {

using Vant::BoundsComponent;
using Vant::Entity;
using Vant::OctreeSystem;
using Vant::Vector;
using Vant::Math::Aabb;
using Vant::Math::Cylinder;
using Vant::Math::Frustum;
using Vant::Math::Sphere;
using Vant::Math::Vector3;

// The world of the examples: y from 40 to 60, x and z from -1000 to 1000.
const Aabb kOctreeWorld({0, 50, 0}, {1000, 10, 1000});

class OctreeRun : public ::testing::Test {
protected:
    OctreeRun() {
        auto owned = Vant::MakeShared<OctreeSystem>(Vant::GetAllocatorCore(), kOctreeWorld, 4u);
        system = owned.get();
        EXPECT_TRUE(world.AddSystem(Vant::SharedPtr<Vant::System>(owned)));
        boundsId = static_cast<std::int32_t>(
            world.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<BoundsComponent>()));
    }

    Entity Spawn(const Aabb& box) {
        const Entity e = world.CreateEntity();
        static_cast<BoundsComponent*>(world.GetEcs().AddComponentDefault(e, boundsId))->worldAabb = box;
        return e;
    }
    void Move(Entity e, const Aabb& box) { world.GetComponentForWrite<BoundsComponent>(e)->worldAabb = box; }
    void Step() {
        system->PreUpdate();
        system->Update(0.0f);
        system->SetLastRunVersion(world.GetEcs().GetChangeVersion());
        world.GetEcs().RaiseChangeVersion();
    }
    const Vant::Octant* OctantOf(Entity e) {
        const Vant::BoundsInstance found = system->GetStore().Find(e);
        for (const auto& level : system->GetOctree().GetLevels())
            for (const Vant::Octant& octant : level)
                if (octant.storage == found.segment)
                    return &octant;
        return nullptr;
    }
    int LevelOf(Entity e) {
        const Vant::Octant* octant = OctantOf(e);
        if (!octant)
            return -1;
        int level = 0;
        for (const Vant::Octant* up = octant->parent; up; up = up->parent)
            ++level;
        return level;
    }
    static bool Holds(const Vant::Octant& o, const Aabb& b) {
        for (int axis = 0; axis < 3; ++axis)
            if (std::fabs(b.center[axis] - b.halfExtents[axis] - o.center[axis]) > o.halfExtents[axis] ||
                std::fabs(b.center[axis] + b.halfExtents[axis] - o.center[axis]) > o.halfExtents[axis])
                return false;
        return true;
    }

    Vant::World world;
    OctreeSystem* system = nullptr;
    std::int32_t boundsId = -1;
};

TEST_F(OctreeRun, BuildsACompleteTreeOfDepthFour) {
    EXPECT_STREQ(system->GetTypeName(), "OctreeSystem");
    EXPECT_EQ(static_cast<std::uint32_t>(system->GetTypeHash()), 0xBAB27DB2u);
    EXPECT_EQ(system->GetReadMask(), Vant::ComponentMask::Of(static_cast<std::uint32_t>(boundsId)));
    EXPECT_TRUE(system->GetWriteMask().IsEmpty());
    const auto& levels = system->GetOctree().GetLevels();
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[3].size(), 512u);
    EXPECT_EQ(system->GetStore().GetSegmentCount(), 585u);
    EXPECT_EQ(levels[3][0].halfExtents, Vector3(125, 1.25f, 125));
    // Children: lower y first, circling x-z as (-,-), (-,+), (+,+), (+,-).
    const Vant::Octant& root = levels[0][0];
    const Vector3 expected[8] = {{-500, 45, -500}, {-500, 45, 500}, {500, 45, 500}, {500, 45, -500},
                                 {-500, 55, -500}, {-500, 55, 500}, {500, 55, 500}, {500, 55, -500}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(root.children[i].center, expected[i]) << i;
        EXPECT_EQ(root.children[i].parent, &root);
        EXPECT_EQ(root.children[i].storage->GetIndex(), static_cast<std::uint32_t>(i + 1));
    }
    EXPECT_EQ(levels[1][1].children, &levels[2][8]);
}

TEST_F(OctreeRun, PlacesEachEntityInTheDeepestOctantHoldingIt) {
    struct Case {
        const char* name;
        Aabb box;
        int level;
    };
    const Case cases[] = {
        {"small box low in y", Aabb({10, 41.2f, 10}, {0.5f, 0.5f, 0.5f}), 3},
        {"straddles the root's y split", Aabb({10, 50, 10}, {0.5f, 0.5f, 0.5f}), 0},
        {"straddles the root's x split", Aabb({0, 42, 300}, {1, 1, 1}), 0},
        {"straddles only a level-2 split", Aabb({-500, 42, -300}, {1, 1, 1}), 1},
        {"fills a deepest octant face to face", Aabb({-875, 41.25f, -875}, {125, 1.25f, 125}), 3},
        {"larger than half the world", Aabb({0, 45, 0}, {600, 1, 1}), 0},
        {"outside the world", Aabb({5000, 50, 0}, {1, 1, 1}), 0},
        {"empty box inside a deep octant", Aabb({-875, 41.25f, -875}, {-1, -0.1f, -1}), 3},
    };
    std::vector<Entity> entities;
    for (const Case& c : cases)
        entities.push_back(Spawn(c.box));
    Step();
    for (std::size_t i = 0; i < entities.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(LevelOf(entities[i]), cases[i].level);
        if (cases[i].level > 0) {
            EXPECT_TRUE(Holds(*OctantOf(entities[i]), cases[i].box));
        }
    }
}

TEST_F(OctreeRun, AZeroSizeBoxOnASharedFaceGoesToTheFirstChild) {
    // x = -500 divides level-1 octant 0 into its children 0 and 3; child 0 comes first.
    const Entity e = Spawn(Aabb({-500, 42, -700}, {0, 0, 0}));
    Step();
    const auto& levels = system->GetOctree().GetLevels();
    EXPECT_EQ(OctantOf(e), &levels[3][2]); // root -> 0 -> 0 -> (+, -, +)
}

TEST_F(OctreeRun, MovedEntitiesClimbAndSinkInOneUpdate) {
    const Aabb first({10, 41.2f, 10}, {0.5f, 0.5f, 0.5f});
    const Aabb second({-600, 58, -600}, {0.5f, 0.5f, 0.5f});
    const Entity e = Spawn(first);
    const Entity still = Spawn(Aabb({700, 41, 700}, {1, 1, 1}));
    Step();
    const Vant::Octant* before = OctantOf(still);
    Move(e, second);
    Step();
    EXPECT_EQ(LevelOf(e), 3);
    EXPECT_TRUE(Holds(*OctantOf(e), second));
    EXPECT_EQ(OctantOf(still), before);
    Move(e, Aabb({0, 50, 0}, {1, 1, 1}));
    Step();
    EXPECT_EQ(LevelOf(e), 0);
}

TEST_F(OctreeRun, UnchangedChunksAreNotCopiedAgain) {
    const Entity e = Spawn(Aabb({10, 41.2f, 10}, {0.5f, 0.5f, 0.5f}));
    Step();
    // Written without raising a change version: the octree keeps its copy.
    const_cast<BoundsComponent*>(world.GetComponent<BoundsComponent>(e))->worldAabb = Aabb({0, 50, 0}, {1, 1, 1});
    Step();
    EXPECT_EQ(LevelOf(e), 3);
    Vector<Entity> found;
    system->FindInBox(found, Aabb({10, 41.2f, 10}, {0.1f, 0.1f, 0.1f}));
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(OctreeRun, RemovedBoundsLeaveTheTreeAtOnce) {
    const Entity a = Spawn(Aabb({10, 41.2f, 10}, {0.5f, 0.5f, 0.5f}));
    const Entity b = Spawn(Aabb({10.5f, 41.2f, 10}, {0.5f, 0.5f, 0.5f}));
    Step();
    ASSERT_TRUE(world.GetEcs().RemoveComponent(a, boundsId));
    Vector<Entity> found;
    system->FindInBox(found, kOctreeWorld);
    EXPECT_EQ(std::vector<Entity>(found.begin(), found.end()), std::vector<Entity>{b});
    world.DestroyEntity(b);
    found.clear();
    system->FindInBox(found, kOctreeWorld);
    EXPECT_TRUE(found.empty());
    Step();
    EXPECT_EQ(system->GetStore().GetRootSegment()->GetCount(), 0u);
}

// Hits come per octant, depth first, an octant's own entities before its children's.
TEST_F(OctreeRun, HitsComeInDepthFirstOrderAndAppend) {
    const Entity inChild7 = Spawn(Aabb({600, 58, -600}, {1, 1, 1}));
    const Entity inChild0 = Spawn(Aabb({-600, 41, -600}, {1, 1, 1}));
    const Entity inLevel1 = Spawn(Aabb({-500, 42, -300}, {1, 1, 1}));
    const Entity inRoot = Spawn(Aabb({0, 42, 300}, {1, 1, 1}));
    Step();
    Vector<Entity> found;
    found.push_back(Entity::Make(77, 0));
    system->FindInBox(found, kOctreeWorld);
    system->FindInSphere(found, Sphere{1.5f, Vector3(0, 42, 302)});
    const std::vector<Entity> expected{Entity::Make(77, 0), inRoot, inLevel1, inChild0, inChild7, inRoot};
    EXPECT_EQ(std::vector<Entity>(found.begin(), found.end()), expected);
}

TEST_F(OctreeRun, TouchingCountsForBoxesButNotForSpheres) {
    const Entity e = Spawn(Aabb({0, 45, 0}, {1, 1, 1}));
    Step();
    Vector<Entity> found;
    system->FindInBox(found, Aabb({3, 45, 0}, {2, 1, 1}));
    EXPECT_EQ(found.size(), 1u);
    found.clear();
    system->FindInSphere(found, Sphere{2.0f, Vector3(3, 45, 0)});
    EXPECT_TRUE(found.empty());
    system->FindInSphere(found, Sphere{2.01f, Vector3(3, 45, 0)});
    EXPECT_EQ(found.size(), 1u);
    found.clear();
    Frustum everything;
    for (auto& plane : everything.planes)
        plane = Vant::Math::Plane{Vector3(0, 0, 0), 0.0f};
    Spawn(Aabb({5000, 0, 0}, {1, 1, 1}));
    Step();
    system->FindInFrustum(found, everything);
    EXPECT_EQ(found.size(), 2u);
    (void)e;
}

TEST_F(OctreeRun, OutsideTheWorldOnlyShapesMeetingTheWorldFindIt) {
    Spawn(Aabb({1100, 50, 0}, {200, 1, 1}));
    Step();
    Vector<Entity> found;
    system->FindInBox(found, Aabb({1200, 50, 0}, {10, 1, 1}));
    EXPECT_TRUE(found.empty());
    system->FindInBox(found, Aabb({995, 50, 0}, {10, 1, 1}));
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(OctreeRun, BatchesAreSearchedAsTheirShapesAlone) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> x(-990, 990), y(41, 59), size(0.5f, 60);
    for (int i = 0; i < 500; ++i)
        Spawn(Aabb({x(random), y(random), x(random)}, {size(random), 0.3f, size(random)}));
    Step();
    Vant::SpatialQueryBatch<Aabb> batch;
    for (int i = 0; i < 33; ++i)
        batch.shapes.push_back(Aabb({x(random), y(random), x(random)}, {150, 2, 150}));
    batch.results.resize(33);
    batch.results[32].push_back(Entity::Make(1, 1));
    system->FindInBoxes(batch);
    for (int i = 0; i < 33; ++i) {
        Vector<Entity> alone;
        if (i == 32)
            alone.push_back(Entity::Make(1, 1));
        system->FindInBox(alone, batch.shapes[static_cast<std::size_t>(i)]);
        EXPECT_EQ(batch.results[static_cast<std::size_t>(i)], alone) << i;
    }

    // No result lists: nothing is searched; too few: the shapes without one are skipped.
    Vant::SpatialQueryBatch<Aabb> empty;
    empty.shapes.push_back(kOctreeWorld);
    system->FindInBoxes(empty);
    EXPECT_TRUE(empty.results.empty());
    Vant::SpatialQueryBatch<Sphere> shorter;
    shorter.shapes.assign(3, Sphere{5000.0f, Vector3(0, 50, 0)});
    shorter.results.resize(1);
    system->FindInSpheres(shorter);
    EXPECT_EQ(shorter.results[0].size(), 500u);
}

TEST_F(OctreeRun, FiltersSeeTheCandidateAndItsBox) {
    std::vector<Entity> entities;
    for (int i = 0; i < 11; ++i)
        entities.push_back(Spawn(Aabb({-600.0f + i, 41, -600}, {0.25f, 0.25f, 0.25f})));
    Step();
    int calls = 0;
    const Vant::SpatialQueryFilter odd = [&](Entity e, const Vant::SoABounds& block, std::uint32_t place) {
        ++calls;
        EXPECT_EQ(block.GetEntity(place), e);
        EXPECT_EQ(block.second->centerX[place], world.GetComponent<BoundsComponent>(e)->worldAabb.center.x);
        return (e.GetIndex() % 2) ? Vant::QueryFilterResult::Drop : Vant::QueryFilterResult::Keep;
    };
    Vector<Entity> found;
    system->FindInBox(found, kOctreeWorld, odd);
    EXPECT_EQ(calls, 11);
    for (Entity e : found)
        EXPECT_EQ(e.GetIndex() % 2, 0u);
    EXPECT_EQ(found.size(), static_cast<std::size_t>(std::count_if(entities.begin(), entities.end(),
                                                                   [](Entity e) { return e.GetIndex() % 2 == 0; })));
    const Vant::SpatialQueryFilter none;
    EXPECT_THROW(system->FindInBox(found, kOctreeWorld, none), std::bad_function_call);
}

// Draws every octant, each in the colour it had the frame before.
class OctreeBoxRecorder : public Vant::DebugBoxSink {
public:
    void AddBox(const Vector3& position, const Vant::Math::Quaternion&, const Vector3& size, const Vant::Color& solid,
                const Vant::Color& line, std::uint32_t key) override {
        positions.push_back(position);
        sizes.push_back(size);
        colours.push_back(line);
        EXPECT_EQ(solid, Vant::Color{});
        EXPECT_EQ(key, 0u);
    }
    std::vector<Vector3> positions;
    std::vector<Vector3> sizes;
    std::vector<Vant::Color> colours;
};

TEST_F(OctreeRun, DebugDrawingKeepsEachOctantsColour) {
    OctreeBoxRecorder first;
    system->SetDebugBoxSink(&first);
    Step();
    EXPECT_TRUE(first.positions.empty()); // off by default
    OctreeSystem::SetDebugDrawing(true);
    Step();
    OctreeBoxRecorder second;
    system->SetDebugBoxSink(&second);
    Step();
    OctreeSystem::SetDebugDrawing(false);
    ASSERT_EQ(first.positions.size(), 585u);
    EXPECT_EQ(first.colours, second.colours);
    EXPECT_EQ(first.positions[0], kOctreeWorld.center);
    EXPECT_EQ(first.sizes[0], Vector3(2000, 20, 2000));
    EXPECT_EQ(first.positions[1], system->GetOctree().GetRoot().children[0].center); // depth first
    EXPECT_EQ(first.positions[2], system->GetOctree().GetLevels()[2][0].center);
    system->SetDebugBoxSink(nullptr);
}

TEST(OctreeCylinder, MeetsBoxesAsTheAxisRuns) {
    const Cylinder rod{Vector3(1, 0, 0), Vector3(0, 0, 0), 1.0f, 10.0f};
    struct Case {
        const char* name;
        Aabb box;
        bool meets;
    };
    const Case cases[] = {
        {"holds the origin", Aabb({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
        {"behind the origin", Aabb({-3, 0, 0}, {1, 1, 1}), false},
        {"beyond the end", Aabb({13, 0, 0}, {1, 1, 1}), false},
        {"beside the axis within the radius", Aabb({4, 1.5f, 0}, {0.2f, 0.6f, 0.2f}), true},
        {"beside the axis out of reach", Aabb({4, 3, 0}, {0.2f, 0.5f, 0.2f}), false},
        {"around the whole rod", Aabb({5, 0, 0}, {20, 20, 20}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vant::Math::CylinderIntersectsAabb(rod, c.box), c.meets) << c.name;
}

} // namespace OctreeSystemTest
