#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/vant/spatial/QueryShapes.h"
#include "marrowlance/entity/turret/TargetQuadTree.h"
#include "vuz/vant/math/Aabb.h"

// The target quadtree's sphere search, four items per test against one at a time, over 10^5 items
// of a 2 km map in the index's shape (depth 3: 16 leaves in a 4 by 4 grid), a quarter of them of
// the searched team. Spheres of 10 m (a unit's surroundings) and 200 m (a wide search).

namespace {

// The index as the target finder builds it: depth 3 over the map's box, items inserted one by one.
struct TargetSphereBenchTree {
    Marrowlance::TargetQuadTree tree{Vant::Math::Aabb({0.0f, 0.0f, 0.0f}, {1000.0f, 100.0f, 1000.0f}), 3};

    explicit TargetSphereBenchTree(std::int64_t count) {
        std::mt19937 random(62);
        std::uniform_real_distribution<float> coord(-999.0f, 999.0f);
        for (std::int64_t i = 0; i < count; ++i) {
            const float x = coord(random), z = coord(random);
            tree.Insert({x, 0.0f, z}, Vant::Entity(static_cast<std::uint32_t>(i)), 0u, 1u << (i % 4), false);
        }
        tree.ClearBlockTails();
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
            Marrowlance::QueryQuadTreeSphere(tree.tree.GetRoot(), s, 1u, found);
        else
            Marrowlance::QueryQuadTreeSphereScalar(tree.tree.GetRoot(), s, 1u, found);
        hits += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["hits"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

BENCHMARK_TEMPLATE(BM_TargetSphereSearch, false)->Name("TargetSphereSearch/scalar")->Arg(10)->Arg(200);
BENCHMARK_TEMPLATE(BM_TargetSphereSearch, true)->Name("TargetSphereSearch/wide")->Arg(10)->Arg(200);

} // namespace
