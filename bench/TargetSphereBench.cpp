#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/vant/spatial/QueryShapes.h"
#include "marrowlance/entity/turret/TargetQuadTreeSphere.h"

// The target quadtree's sphere search, four items per test against one at a time, over 10^5 items
// of a 2 km map in the index's shape (depth 3: 16 leaves in a 4 by 4 grid), a quarter of them of
// the searched team. Spheres of 10 m (a unit's surroundings) and 200 m (a wide search).

namespace {

struct TargetSphereBenchTree {
    std::vector<Marrowlance::TargetQuadTreeNode> nodes; // level by level: 1, 4, 16
    std::vector<std::vector<float>> positions;
    std::vector<std::vector<Vant::Entity>> entities;
    std::vector<std::vector<std::uint32_t>> teams;

    explicit TargetSphereBenchTree(std::int64_t count) : nodes(21), positions(16), entities(16), teams(16) {
        nodes[0].halfExtents[0] = nodes[0].halfExtents[2] = 1000.0f;
        nodes[0].halfExtents[1] = 100.0f;
        for (int level = 0; level < 2; ++level) {
            const int first = level == 0 ? 0 : 1, count = level == 0 ? 1 : 4, next = level == 0 ? 1 : 5;
            for (int i = 0; i < count; ++i) {
                Marrowlance::TargetQuadTreeNode& parent = nodes[first + i];
                parent.children = &nodes[next + 4 * i];
                const float ex = parent.halfExtents[0] / 2, ez = parent.halfExtents[2] / 2;
                const float dx[4] = {-ex, -ex, ex, ex}, dz[4] = {-ez, ez, ez, -ez};
                for (int c = 0; c < 4; ++c) {
                    Marrowlance::TargetQuadTreeNode& child = nodes[next + 4 * i + c];
                    child.parent = &parent;
                    child.centre[0] = parent.centre[0] + dx[c];
                    child.centre[1] = parent.centre[1];
                    child.centre[2] = parent.centre[2] + dz[c];
                    child.halfExtents[0] = ex;
                    child.halfExtents[1] = parent.halfExtents[1];
                    child.halfExtents[2] = ez;
                }
            }
        }
        std::mt19937 random(62);
        std::uniform_real_distribution<float> coord(-999.0f, 999.0f);
        for (std::int64_t i = 0; i < count; ++i) {
            const float x = coord(random), z = coord(random);
            const int leaf = LeafOf(x, z);
            std::vector<float>& p = positions[leaf];
            const std::size_t slot = entities[leaf].size();
            if (slot % 4 == 0)
                p.resize(p.size() + 12, 0.0f);
            float* block = p.data() + (slot / 4) * 12;
            block[slot % 4] = x;
            block[8 + slot % 4] = z;
            entities[leaf].push_back(Vant::Entity(static_cast<std::uint32_t>(i)));
            teams[leaf].push_back(1u << (i % 4));
        }
        for (int leaf = 0; leaf < 16; ++leaf) {
            Marrowlance::TargetQuadTreeNode& node = nodes[5 + leaf];
            node.itemCount = static_cast<std::int32_t>(entities[leaf].size());
            entities[leaf].resize((entities[leaf].size() + 3) / 4 * 4, Vant::Entity());
            teams[leaf].resize(entities[leaf].size(), 0u);
            node.positions = positions[leaf].data();
            node.entities = entities[leaf].data();
            node.teamMasks = teams[leaf].data();
        }
    }

    int LeafOf(float x, float z) const {
        for (int leaf = 0; leaf < 16; ++leaf) {
            const Marrowlance::TargetQuadTreeNode& n = nodes[5 + leaf];
            if (x >= n.centre[0] - n.halfExtents[0] && x < n.centre[0] + n.halfExtents[0] &&
                z >= n.centre[2] - n.halfExtents[2] && z < n.centre[2] + n.halfExtents[2])
                return leaf;
        }
        return 0;
    }
};

const TargetSphereBenchTree& TargetSphereBenchShared() {
    static const TargetSphereBenchTree tree(100000);
    return tree;
}

template <bool Wide> void BM_TargetSphereSearch(benchmark::State& state) {
    const TargetSphereBenchTree& tree = TargetSphereBenchShared();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coord(-900.0f, 900.0f);
    std::vector<Vant::Math::Sphere> spheres(256);
    for (Vant::Math::Sphere& s : spheres) {
        s.center = {coord(random), 0.0f, coord(random)};
        s.radius = static_cast<float>(state.range(0));
    }
    Vant::Vector<Vant::Entity> found;
    std::size_t next = 0, hits = 0;
    for (auto _ : state) {
        found.clear();
        const Vant::Math::Sphere& s = spheres[next++ & 255];
        if (Wide)
            Marrowlance::QueryQuadTreeSphere(tree.nodes[0], s, 1u, found);
        else
            Marrowlance::QueryQuadTreeSphereScalar(tree.nodes[0], s, 1u, found);
        hits += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["hits"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

BENCHMARK_TEMPLATE(BM_TargetSphereSearch, false)->Name("TargetSphereSearch/scalar")->Arg(10)->Arg(200);
BENCHMARK_TEMPLATE(BM_TargetSphereSearch, true)->Name("TargetSphereSearch/wide")->Arg(10)->Arg(200);

} // namespace
