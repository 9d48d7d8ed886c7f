// Hierarchy update of 100,000 transforms in forests of depth 1, 4 and 16: the transform system's
// scheduled update (changed locals copied in, level-by-level 4-wide composition in chunk tasks on a
// two-worker scheduler, changed world transforms written back) against the peer a user would write:
// nodes in a std::vector with child index lists, composed recursively from each root on one thread.
// Every iteration changes every root, so the whole forest is recomputed and written back.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include <boost/thread/future.hpp>

#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "engine/vant/entity/transform/TransformSystem.h"
#include "vuz/vant/concurrent/TaskScheduler.h"

namespace {

constexpr std::uint32_t kTransformBenchCount = 100000;

// Fan-out per depth, so that each forest holds about 100,000 nodes: depth 1 all roots, depth 4
// trees of 1 + 4 + 16 + 64 nodes, depth 16 chains of 16.
std::uint32_t FanOutFor(int depth) { return depth == 4 ? 4 : 1; }

// Parent index (or -1) of every node, parents before children, in trees of the depth.
std::vector<std::int32_t> MakeTransformForest(int depth) {
    std::vector<std::int32_t> parents;
    const std::uint32_t fanOut = FanOutFor(depth);
    while (parents.size() < kTransformBenchCount) {
        std::vector<std::int32_t> level{-1};
        for (int d = 0; d < depth && parents.size() < kTransformBenchCount; ++d) {
            std::vector<std::int32_t> next;
            for (std::int32_t parent : level)
                for (std::uint32_t k = 0; k < (d == 0 ? 1u : fanOut) && parents.size() < kTransformBenchCount; ++k) {
                    parents.push_back(parent);
                    next.push_back(static_cast<std::int32_t>(parents.size() - 1));
                }
            level = next;
        }
    }
    return parents;
}

Vant::Transform BenchLocal(std::uint32_t i) {
    Vant::Transform t;
    t.position = Vant::Math::Vector3(float(i % 7), 1.0f, float(i % 3));
    t.orientation = Vant::Math::Quaternion(0.9950042f, 0.0f, 0.0998334f, 0.0f);
    t.scale = Vant::Math::Vector3(1.01f, 1.0f, 0.99f);
    return t;
}

void EnsureTransformBenchScheduler() {
    static const bool created = [] {
        Vant::TaskScheduler::Create(2);
        return true;
    }();
    (void)created;
}

void BM_TransformSystemUpdate(benchmark::State& state) {
    EnsureTransformBenchScheduler();
    const std::vector<std::int32_t> parents = MakeTransformForest(static_cast<int>(state.range(0)));
    Vant::World world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {});
    auto owned = Vant::MakeShared<Vant::TransformSystem>(Vant::GetAllocatorCore());
    Vant::TransformSystem* system = owned.get();
    world.AddSystem(Vant::SharedPtr<Vant::System>(owned));
    std::vector<Vant::Entity> entities;
    std::vector<Vant::Entity> roots;
    for (std::uint32_t i = 0; i < parents.size(); ++i) {
        const Vant::Entity e = world.CreateEntity();
        world.SetParent(e, parents[i] < 0 ? Vant::Entity() : entities[static_cast<std::size_t>(parents[i])]);
        world.GetComponentForWrite<Vant::TransformComponent>(e)->local = BenchLocal(i);
        entities.push_back(e);
        if (parents[i] < 0)
            roots.push_back(e);
    }
    auto step = [&] {
        system->PreUpdate();
        system->ScheduleUpdate().get();
        system->SetLastRunVersion(world.GetEcs().GetChangeVersion());
        system->PostUpdate();
    };
    step();
    step();
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        for (Vant::Entity root : roots)
            world.GetComponentForWrite<Vant::TransformComponent>(root)->local.position.x = x;
        step();
    }
    benchmark::DoNotOptimize(world.GetComponent<Vant::TransformComponent>(entities.back())->world);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(parents.size()));
}

struct TransformBenchNode {
    Vant::Transform local;
    Vant::Transform world;
    std::vector<std::uint32_t> children;
};

void ComposeTransformNode(std::vector<TransformBenchNode>& nodes, std::uint32_t index, const Vant::Transform& parent) {
    TransformBenchNode& node = nodes[index];
    node.world = parent * node.local;
    for (std::uint32_t child : node.children)
        ComposeTransformNode(nodes, child, node.world);
}

void BM_TransformRecursivePeer(benchmark::State& state) {
    const std::vector<std::int32_t> parents = MakeTransformForest(static_cast<int>(state.range(0)));
    std::vector<TransformBenchNode> nodes(parents.size());
    std::vector<std::uint32_t> roots;
    for (std::uint32_t i = 0; i < parents.size(); ++i) {
        nodes[i].local = BenchLocal(i);
        if (parents[i] < 0)
            roots.push_back(i);
        else
            nodes[static_cast<std::size_t>(parents[i])].children.push_back(i);
    }
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        for (std::uint32_t root : roots) {
            nodes[root].local.position.x = x;
            ComposeTransformNode(nodes, root, Vant::Transform());
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(nodes.back().world);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(parents.size()));
}

} // namespace

BENCHMARK(BM_TransformSystemUpdate)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TransformRecursivePeer)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
