#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/team/TeamManager.h"
#include "engine/vant/entity/team/WorldTeams.h"
#include "engine/vant/spatial/QueryShapes.h"
#include "marrowlance/entity/turret/TargetQuadTreeSphere.h"

namespace TargetQuadTreeSphereTest {

using Marrowlance::TargetQuadTreeNode;

struct Item {
    float x, y, z;
    std::uint32_t team;
};

// A root over [-8, 8] in x and z with four leaves (the quadtree's child order), items placed in the
// leaf that holds them; empty slots of the last block cleared as the index leaves them.
class SmallTree {
public:
    explicit SmallTree(const std::vector<Item>& items) {
        root.halfExtents[0] = root.halfExtents[1] = root.halfExtents[2] = 8.0f;
        const float offsets[4][2] = {{-4, -4}, {-4, 4}, {4, 4}, {4, -4}};
        for (int i = 0; i < 4; ++i) {
            leaves[i].centre[0] = offsets[i][0];
            leaves[i].centre[2] = offsets[i][1];
            leaves[i].halfExtents[0] = leaves[i].halfExtents[2] = 4.0f;
            leaves[i].halfExtents[1] = 8.0f;
            leaves[i].parent = &root;
        }
        root.children = leaves;
        std::uint32_t handle = 0;
        for (const Item& item : items) {
            const int leaf = item.x < 0 ? (item.z < 0 ? 0 : 1) : (item.z < 0 ? 3 : 2);
            data[leaf].items.push_back(item);
            data[leaf].handles.push_back(Vant::Entity(handle++));
        }
        for (int i = 0; i < 4; ++i)
            Fill(leaves[i], data[i]);
    }

    TargetQuadTreeNode root;
    TargetQuadTreeNode leaves[4];

private:
    struct LeafData {
        std::vector<Item> items;
        std::vector<Vant::Entity> handles;
        std::vector<float> positions;
        std::vector<Vant::Entity> entities;
        std::vector<std::uint32_t> teams;
    };

    static void Fill(TargetQuadTreeNode& node, LeafData& d) {
        const std::size_t blocks = (d.items.size() + 3) / 4;
        d.positions.assign(blocks * 12, 0.0f);
        d.entities.assign(blocks * 4, Vant::Entity());
        d.teams.assign(blocks * 4, 0u);
        for (std::size_t i = 0; i < d.items.size(); ++i) {
            float* block = d.positions.data() + (i / 4) * 12;
            block[i % 4] = d.items[i].x;
            block[4 + i % 4] = d.items[i].y;
            block[8 + i % 4] = d.items[i].z;
            d.entities[i] = d.handles[i];
            d.teams[i] = d.items[i].team;
            node.teamUnion |= d.items[i].team;
        }
        node.positions = d.positions.data();
        node.entities = d.entities.data();
        node.teamMasks = d.teams.data();
        node.itemCount = static_cast<std::int32_t>(d.items.size());
    }

    LeafData data[4];
};

std::vector<std::uint32_t> Handles(const Vant::Vector<Vant::Entity>& list) {
    std::vector<std::uint32_t> out;
    for (Vant::Entity e : list)
        out.push_back(e.GetHandle());
    return out;
}

Vant::Math::Sphere MakeSphere(float x, float y, float z, float radius) {
    Vant::Math::Sphere s;
    s.center = {x, y, z};
    s.radius = radius;
    return s;
}

TEST(TargetQuadTreeSphere, BoundaryTeamAndOrderCases) {
    constexpr std::uint32_t kPlayer = 1u << 3;
    constexpr std::uint32_t kEnemy = 1u << 4;
    // Handles follow the item order; leaves are visited in child order.
    const SmallTree tree({
        {1.0f, 0.0f, 1.0f, kPlayer},            // 0, leaf 2, inside
        {2.0f, 0.0f, 0.0f, kPlayer},            // 1, leaf 3, exactly on the radius
        {0.5f, 0.0f, 0.5f, kEnemy},             // 2, leaf 2, inside but another team
        {-1.0f, 0.0f, -1.0f, kPlayer | kEnemy}, // 3, leaf 0, inside, shares the player bit
        {-1.9f, 0.0f, 0.0f, kPlayer},           // 4, leaf 1, just inside
        {0.0f, 2.5f, 0.0f, kPlayer},            // 5, leaf 2, above the sphere
        {6.0f, 0.0f, 6.0f, kPlayer},            // 6, leaf 2, far away
    });
    struct Case {
        const char* name;
        Vant::Math::Sphere sphere;
        std::uint32_t mask;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"player team, radius 2", MakeSphere(0, 0, 0, 2.0f), kPlayer, {3, 4, 0}},
        {"enemy team", MakeSphere(0, 0, 0, 2.0f), kEnemy, {3, 2}},
        {"no team mask", MakeSphere(0, 0, 0, 2.0f), 0u, {}},
        {"radius just beyond the boundary", MakeSphere(0, 0, 0, 2.0001f), kPlayer, {3, 4, 0, 1}},
        {"zero radius on an item", MakeSphere(1, 0, 1, 0.0f), kPlayer, {}},
        {"sphere outside the map", MakeSphere(30, 0, 30, 3.0f), kPlayer, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool wide : {false, true}) {
            Vant::Vector<Vant::Entity> found;
            found.push_back(Vant::Entity(999)); // the search appends behind what the list holds
            if (wide)
                Marrowlance::QueryQuadTreeSphere(tree.root, c.sphere, c.mask, found);
            else
                Marrowlance::QueryQuadTreeSphereScalar(tree.root, c.sphere, c.mask, found);
            std::vector<std::uint32_t> expected{999};
            expected.insert(expected.end(), c.expected.begin(), c.expected.end());
            EXPECT_EQ(Handles(found), expected) << (wide ? "four-wide" : "scalar");
        }
    }
}

TEST(TargetQuadTreeSphere, FourWideEqualsScalarOnRandomScenes) {
    std::mt19937 random(62);
    std::uniform_real_distribution<float> coord(-7.99f, 7.99f);
    std::uniform_real_distribution<float> radius(0.0f, 6.0f);
    std::uniform_int_distribution<int> team(0, 3);
    for (int scene = 0; scene < 20; ++scene) {
        std::vector<Item> items;
        const int count = scene * 7 + scene % 4; // partial last blocks included
        for (int i = 0; i < count; ++i) {
            // Some items sit on a grid so that distances hit the radius exactly.
            const bool grid = i % 3 == 0;
            items.push_back({grid ? float(i % 7 - 3) : coord(random), 0.0f, grid ? float(i % 5 - 2) : coord(random),
                             1u << team(random)});
        }
        const SmallTree tree(items);
        for (int query = 0; query < 30; ++query) {
            const bool grid = query % 2 == 0;
            const Vant::Math::Sphere sphere = grid ? MakeSphere(0, 0, 0, float(query % 5))
                                                   : MakeSphere(coord(random), 0.0f, coord(random), radius(random));
            const std::uint32_t mask = query % 3 == 0 ? 0x3u : 1u << (query % 4);
            Vant::Vector<Vant::Entity> scalar, wide;
            Marrowlance::QueryQuadTreeSphereScalar(tree.root, sphere, mask, scalar);
            Marrowlance::QueryQuadTreeSphere(tree.root, sphere, mask, wide);
            ASSERT_EQ(Handles(wide), Handles(scalar)) << "scene " << scene << ", query " << query;
        }
    }
}

TEST(TargetQuadTreeSphere, TheFinderSearchesForThePlayerTeamOfItsWorld) {
    Vant::World world;
    EXPECT_EQ(Marrowlance::GetPlayerTeamBit(world), 0u) << "a world without teams";
    ASSERT_TRUE(Vant::CopyDefaultTeamManager(world));
    Vant::TeamManager& teams = *Vant::GetTeamManager(world);
    teams.GetOrRegisterTeamId("target_sphere_test_other");
    const Vant::TeamId player = teams.GetOrRegisterTeamId("player");
    const std::uint32_t bit = Marrowlance::GetPlayerTeamBit(world);
    EXPECT_EQ(bit, 1u << player.GetValue());

    const SmallTree tree({{1, 0, 1, bit}, {-1, 0, 1, ~bit}});
    Vant::Vector<Vant::Entity> found;
    Marrowlance::TargetSphereFinder(&tree.root, bit)(found, MakeSphere(0, 0, 0, 3));
    EXPECT_EQ(Handles(found), std::vector<std::uint32_t>{0});
    Marrowlance::TargetSphereFinder(&tree.root, 0u)(found, MakeSphere(0, 0, 0, 3));
    Marrowlance::TargetSphereFinder(nullptr, bit)(found, MakeSphere(0, 0, 0, 3));
    EXPECT_EQ(found.size(), 1u) << "mask 0 and a missing tree find nothing";
}

} // namespace TargetQuadTreeSphereTest
