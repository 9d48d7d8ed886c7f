#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/vant/entity/ComponentManager.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "engine/vant/entity/team/TeamComponents.h"
#include "engine/vant/entity/team/TeamManager.h"
#include "engine/vant/entity/team/WorldTeams.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "engine/vant/entity/type/TypeComponent.h"
#include "engine/vant/spatial/QueryShapes.h"
#include "gameplay/vant/entity/component/HealthComponent.h"
#include "marrowlance/entity/turret/TargetFinderSystem.h"
#include "marrowlance/entity/turret/TargetQuadTree.h"
#include "vuz/vant/math/Aabb.h"

namespace TargetQuadTreeTest {

// Known to the index by name only: the game's stealth marker lives above this library.
struct StealthComponent {};

using Marrowlance::TargetQuadTree;
using Marrowlance::TargetQuadTreeNode;
using Vant::Math::Vector3;

// A 64 by 64 map from 0 to 64 in x and z, 40 to 60 in y, as the game's one-tile map.
Vant::Math::Aabb MapBox() { return Vant::Math::Aabb({32.0f, 50.0f, 32.0f}, {32.0f, 10.0f, 32.0f}); }

// The leaf's place among the last level's nodes; -1 for none.
int LeafIndex(const TargetQuadTree& tree, const TargetQuadTreeNode* leaf) {
    if (!leaf)
        return -1;
    const auto& leaves = tree.GetLevels().back();
    return static_cast<int>(leaf - leaves.data());
}

std::vector<std::uint32_t> LeafHandles(const TargetQuadTreeNode& leaf) {
    std::vector<std::uint32_t> out;
    for (std::int32_t i = 0; i < leaf.itemCount; ++i)
        out.push_back(leaf.entities[i].GetHandle());
    return out;
}

Vant::Math::Sphere Sphere(float x, float y, float z, float r) {
    Vant::Math::Sphere s;
    s.center = {x, y, z};
    s.radius = r;
    return s;
}

TEST(TargetQuadTree, LeavesTileTheMapAndBoundariesGoToTheFirstChild) {
    const TargetQuadTree tree(MapBox(), 3);
    ASSERT_EQ(tree.GetLevels().size(), 3u);
    EXPECT_EQ(tree.GetLevels()[1].size(), 4u);
    EXPECT_EQ(tree.GetLevels()[2].size(), 16u);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vector3 point;
        int leaf;
    };
    // Child order (-x,-z), (-x,+z), (+x,+z), (+x,-z); leaf index = 4 * quadrant + sub-quadrant.
    const Case cases[] = {
        {"inside the first leaf", {1, 45, 1}, 0},
        {"second child of the first quadrant", {1, 45, 20}, 1},
        {"third quadrant, third child", {60, 45, 60}, 10},
        {"fourth quadrant, second child", {40, 45, 20}, 13},
        {"on the centre of the map", {32, 50, 32}, 2},
        {"on the boundary between leaves 0 and 1", {8, 50, 16}, 0},
        {"on the map's minimum corner", {0, 40, 0}, 0},
        {"on the map's maximum corner", {64, 60, 64}, 10},
        {"just outside in x", {64.01f, 50, 10}, -1},
        {"below the floor", {10, 39.9f, 10}, -1},
        {"not a number", {nan, 50, 10}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float p[3] = {c.point.x, c.point.y, c.point.z};
        EXPECT_EQ(LeafIndex(tree, TargetQuadTree::FindLeafContaining(tree.GetRoot(), p)), c.leaf);
    }
    const TargetQuadTree empty(Vant::Math::Aabb(), 3);
    const float origin[3] = {0, 0, 0};
    EXPECT_EQ(TargetQuadTree::FindLeafContaining(empty.GetRoot(), origin), nullptr) << "an empty box holds nothing";
}

TEST(TargetQuadTree, FullLeavesGrowAndKeepOrderMasksAndStealthBits) {
    TargetQuadTree tree(MapBox(), 3);
    const TargetQuadTreeNode& leaf = tree.GetLevels()[2][0];
    EXPECT_EQ(leaf.capacity, 8);
    // 8 blocks hold 32 items; the 33rd grows the leaf to 12 blocks, the 49th to 18.
    for (std::uint32_t i = 0; i < 50; ++i)
        ASSERT_TRUE(
            tree.Insert({1.0f + 0.1f * static_cast<float>(i), 45, 2}, Vant::Entity(i), i, 1u << (i % 3), i % 5 == 0));
    tree.ClearBlockTails();
    EXPECT_EQ(leaf.capacity, 18);
    ASSERT_EQ(leaf.itemCount, 50);
    EXPECT_EQ(leaf.teamUnion, 7u);
    std::uint64_t types = 0;
    for (std::int32_t i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(leaf.entities[i].GetHandle(), static_cast<std::uint32_t>(i));
        EXPECT_EQ(leaf.typeMasks[i], static_cast<std::uint32_t>(i));
        EXPECT_EQ(leaf.teamMasks[i], 1u << (i % 3));
        EXPECT_FLOAT_EQ(leaf.positions[(i / 4) * 12 + i % 4], 1.0f + 0.1f * static_cast<float>(i));
        EXPECT_EQ(TargetQuadTree::IsStealth(leaf, i), i % 5 == 0);
        types |= static_cast<std::uint64_t>(i);
    }
    EXPECT_EQ(leaf.typeUnion, types);
    for (int slot = 50; slot < 52; ++slot) {
        EXPECT_FALSE(leaf.entities[slot].IsValid());
        EXPECT_EQ(leaf.teamMasks[slot], 0u);
        EXPECT_EQ(leaf.typeMasks[slot], 0u);
    }

    // A smaller rebuild keeps the room and clears what the last block no longer holds.
    tree.Clear();
    EXPECT_EQ(leaf.itemCount, 0);
    EXPECT_EQ(leaf.teamUnion, 0u);
    EXPECT_EQ(leaf.typeUnion, 0u);
    for (std::uint32_t i = 0; i < 5; ++i)
        tree.Insert({2, 45, 2}, Vant::Entity(100 + i), 0, 8u, false);
    tree.ClearBlockTails();
    EXPECT_EQ(leaf.capacity, 18);
    EXPECT_EQ(LeafHandles(leaf), (std::vector<std::uint32_t>{100, 101, 102, 103, 104}));
    for (int slot = 5; slot < 8; ++slot) {
        EXPECT_FALSE(leaf.entities[slot].IsValid()) << slot;
        EXPECT_EQ(leaf.teamMasks[slot], 0u) << slot;
    }
    EXPECT_FALSE(TargetQuadTree::IsStealth(leaf, 0)) << "a reused slot loses its old stealth bit";
    EXPECT_FALSE(tree.Insert({-5, 45, 2}, Vant::Entity(7), 0, 1u, false));
}

TEST(TargetQuadTree, LeafCollectionBySphereAndDistance) {
    const TargetQuadTree tree(MapBox(), 3);
    struct Case {
        const char* name;
        Vant::Math::Sphere sphere;
        std::vector<int> leaves;
    };
    const Case cases[] = {
        {"inside one leaf", Sphere(4, 50, 4, 2), {0}},
        {"touching the next leaf only", Sphere(12, 50, 8, 4), {0}},
        {"reaching over the boundary", Sphere(12, 50, 8, 4.01f), {0, 3}},
        {"round the map's centre", Sphere(32, 50, 32, 1), {2, 7, 8, 13}},
        {"outside the map", Sphere(-10, 50, -10, 5), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vant::Vector<const TargetQuadTreeNode*> found;
        TargetQuadTree::CollectLeavesInSphere(tree.GetRoot(), c.sphere, found);
        std::vector<int> indices;
        for (const TargetQuadTreeNode* leaf : found)
            indices.push_back(LeafIndex(tree, leaf));
        EXPECT_EQ(indices, c.leaves);
    }
    Vant::Vector<const TargetQuadTreeNode*> all;
    TargetQuadTree::CollectAllLeaves(tree.GetRoot(), all);
    ASSERT_EQ(all.size(), 16u);
    const float corner[3] = {64, 50, 0};
    TargetQuadTree::SortLeavesByDistance(all, corner);
    EXPECT_EQ(LeafIndex(tree, all[0]), 15);
    EXPECT_EQ(LeafIndex(tree, all[15]), 5) << "the far corner's leaf comes last";
}

void RegisterTargetComponents(Vant::World& world) {
    world.CreateComponentManager<Vant::TransformComponent>();
    world.CreateComponentManager<Vant::TeamComponent>();
    world.CreateComponentManager<Vant::HealthComponent>();
    world.CreateComponentManager<Vant::TypeComponent>();
    world.CreateComponentManager<StealthComponent>();
}

// A world with the target finder over the one-tile map, the default teams and a "player" team.
struct TargetWorld {
    TargetWorld() {
        RegisterTargetComponents(world);
        Vant::CopyDefaultTeamManager(world);
        Vant::TeamManager& teams = *Vant::GetTeamManager(world);
        teams.GetOrRegisterTeamId("target_tree_test_other");
        player = teams.GetOrRegisterTeamId("player");
        enemy = teams.GetOrRegisterTeamId("target_tree_test_enemy");
        system = world.CreateSystem<Marrowlance::TargetFinderSystem>(MapBox(), 3);
    }
    Vant::Entity Add(Vector3 at, Vant::TeamId team, bool health = true, std::uint64_t type = 0, bool typed = false,
                     bool stealth = false) {
        const Vant::Entity e = world.CreateEntity();
        Vant::TransformComponent transform;
        transform.world.position = at;
        world.AddComponent<Vant::TransformComponent>(e, transform);
        world.AddComponent<Vant::TeamComponent>(e, Vant::TeamComponent{team});
        if (health)
            world.AddComponent<Vant::HealthComponent>(e, Vant::HealthComponent(10.0f));
        if (typed)
            world.AddComponent<Vant::TypeComponent>(e, Vant::TypeComponent{type});
        if (stealth)
            world.AddComponent<StealthComponent>(e, StealthComponent{});
        return e;
    }

    Vant::World world;
    Vant::TeamId player, enemy;
    Marrowlance::TargetFinderSystem* system = nullptr;
};

TEST(TargetFinderSystem, RebuildIndexesTargetsInPassOrderWithTheirMasks) {
    TargetWorld w;
    const Vant::Entity typedStealth = w.Add({2, 45, 2}, w.player, true, 0x1'0000'0006ull, true, true);
    const Vant::Entity untypedVisible = w.Add({3, 45, 2}, w.enemy);
    const Vant::Entity typedVisible = w.Add({4, 45, 2}, w.player, true, 0x2, true);
    const Vant::Entity untypedStealth = w.Add({5, 45, 2}, w.enemy, true, 0, false, true);
    w.Add({6, 45, 2}, w.player, false); // no health: never a target
    w.Add({70, 45, 2}, w.player);       // outside the map
    const Vant::Entity elsewhere = w.Add({60, 45, 60}, w.player);
    w.system->UpdatePossibleTargets();

    const TargetQuadTreeNode& leaf = w.system->GetIndex().GetLevels()[2][0];
    EXPECT_EQ(LeafHandles(leaf), (std::vector<std::uint32_t>{typedVisible.GetHandle(), typedStealth.GetHandle(),
                                                             untypedStealth.GetHandle(), untypedVisible.GetHandle()}));
    const Vant::TeamManager& teams = *Vant::GetTeamManager(w.world);
    const auto playerBit = static_cast<std::uint32_t>(teams.GetHierarchicalTeamMask(w.player));
    const auto enemyBit = static_cast<std::uint32_t>(teams.GetHierarchicalTeamMask(w.enemy));
    ASSERT_NE(playerBit & static_cast<std::uint32_t>(w.player.ToMask()), 0u);
    EXPECT_EQ(leaf.typeMasks[0], 0x2u);
    EXPECT_EQ(leaf.typeMasks[1], 0x6u) << "the low 32 bits of the type word";
    EXPECT_EQ(leaf.typeMasks[2], 0u);
    EXPECT_EQ(leaf.teamMasks[0], playerBit);
    EXPECT_EQ(leaf.teamMasks[3], enemyBit);
    EXPECT_EQ(leaf.teamUnion, playerBit | enemyBit);
    EXPECT_FALSE(TargetQuadTree::IsStealth(leaf, 0));
    EXPECT_TRUE(TargetQuadTree::IsStealth(leaf, 1));
    EXPECT_TRUE(TargetQuadTree::IsStealth(leaf, 2));
    EXPECT_FALSE(TargetQuadTree::IsStealth(leaf, 3));
    EXPECT_EQ(LeafHandles(w.system->GetIndex().GetLevels()[2][10]), std::vector<std::uint32_t>{elsewhere.GetHandle()});
    int indexed = 0;
    for (const TargetQuadTreeNode& node : w.system->GetIndex().GetLevels()[2])
        indexed += node.itemCount;
    EXPECT_EQ(indexed, 5);
}

TEST(TargetFinderSystem, FindInSphereSeesThePlayerTeamAsOfTheLastRebuild) {
    TargetWorld w;
    const Vant::Entity near = w.Add({10, 45, 10}, w.player);
    const Vant::Entity onRadius = w.Add({13, 45, 10}, w.player);
    w.Add({10, 45, 11}, w.enemy);                              // inside, another team
    w.Add({11, 45, 10}, w.player, false);                      // inside, no health
    const Vant::Entity across = w.Add({17, 45, 10}, w.player); // another leaf, inside a wider sphere
    const Marrowlance::TargetSphereFinder find = Marrowlance::MakeFindInSphere(w.world);

    Vant::Vector<Vant::Entity> found;
    find(found, Sphere(10, 45, 10, 3));
    EXPECT_TRUE(found.empty()) << "nothing is indexed before the first rebuild";

    w.system->UpdatePossibleTargets();
    struct Case {
        const char* name;
        Vant::Math::Sphere sphere;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"the radius itself is outside", Sphere(10, 45, 10, 3), {near.GetHandle()}},
        {"just beyond the radius", Sphere(10, 45, 10, 3.001f), {near.GetHandle(), onRadius.GetHandle()}},
        {"over the leaf boundary", Sphere(10, 45, 10, 8), {near.GetHandle(), onRadius.GetHandle(), across.GetHandle()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        found.clear();
        find(found, c.sphere);
        // Within a leaf the order is the store's visiting order: compared as sets.
        std::vector<std::uint32_t> handles, expected = c.expected;
        for (Vant::Entity e : found)
            handles.push_back(e.GetHandle());
        std::sort(handles.begin(), handles.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(handles, expected);
    }

    // A move shows at the next rebuild.
    w.world.GetComponentForWrite<Vant::TransformComponent>(near)->world.position = {40, 45, 40};
    found.clear();
    find(found, Sphere(40, 45, 40, 1));
    EXPECT_TRUE(found.empty());
    w.system->UpdatePossibleTargets();
    find(found, Sphere(40, 45, 40, 1));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], near);
}

TEST(TargetFinderSystem, FindInSphereWithoutAPlayerTeamOrIndexFindsNothing) {
    struct Case {
        const char* name;
        bool playerTeam;
        bool finder;
    };
    for (const Case c : {Case{"no player team", false, true}, Case{"no target finder", true, false}}) {
        SCOPED_TRACE(c.name);
        Vant::World world;
        RegisterTargetComponents(world);
        Vant::CopyDefaultTeamManager(world);
        Vant::TeamManager& teams = *Vant::GetTeamManager(world);
        const Vant::TeamId someone = teams.GetOrRegisterTeamId("target_tree_test_someone");
        if (c.playerTeam)
            teams.GetOrRegisterTeamId("player");
        Marrowlance::TargetFinderSystem* system =
            c.finder ? world.CreateSystem<Marrowlance::TargetFinderSystem>(MapBox(), 3) : nullptr;
        const Vant::Entity e = world.CreateEntity();
        Vant::TransformComponent transform;
        transform.world.position = {10, 45, 10};
        world.AddComponent<Vant::TransformComponent>(e, transform);
        world.AddComponent<Vant::TeamComponent>(
            e, Vant::TeamComponent{c.playerTeam ? teams.GetTeamId("player") : someone});
        world.AddComponent<Vant::HealthComponent>(e, Vant::HealthComponent(1.0f));
        if (system)
            system->UpdatePossibleTargets();
        Vant::Vector<Vant::Entity> found;
        Marrowlance::MakeFindInSphere(world)(found, Sphere(10, 45, 10, 5));
        EXPECT_TRUE(found.empty());
    }
}

} // namespace TargetQuadTreeTest
