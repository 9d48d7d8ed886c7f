#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/bounds/BoundsComponent.h"
#include "engine/vant/spatial/OctreeSystem.h"
#include "engine/vant/spatial/QueryShapes.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SharedPtr.h"

// The octree's queries against the linear scan over every box that a caller without an index would
// write, over 10^4 and 10^5 boxes of a 2 km world (mostly small boxes, one in ten large); and the
// per-step update (copying changed boxes in and re-sorting them) with every box moving.

namespace {

const Vant::Math::Aabb kBenchWorld({0, 50, 0}, {1000, 50, 1000});

struct OctreeBenchWorld {
    Vant::World world;
    Vant::OctreeSystem* system = nullptr;
    std::int32_t boundsId = -1;
    std::vector<Vant::Entity> entities;
    std::vector<Vant::Math::Aabb> boxes;

    explicit OctreeBenchWorld(std::int64_t count) {
        auto owned = Vant::MakeShared<Vant::OctreeSystem>(Vant::GetAllocatorCore(), kBenchWorld, 4u);
        system = owned.get();
        world.AddSystem(Vant::SharedPtr<Vant::System>(owned));
        boundsId = static_cast<std::int32_t>(
            world.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<Vant::BoundsComponent>()));
        std::mt19937 random(99);
        std::uniform_real_distribution<float> unit(-0.99f, 0.99f), small(0.2f, 3.0f), large(10.0f, 80.0f);
        for (std::int64_t i = 0; i < count; ++i) {
            const float size = i % 10 == 0 ? large(random) : small(random);
            const Vant::Math::Aabb box(
                Vant::Math::Vector3(unit(random) * 990, 50 + unit(random) * 45, unit(random) * 990),
                Vant::Math::Vector3(size, size, size));
            const Vant::Entity e = world.CreateEntity();
            static_cast<Vant::BoundsComponent*>(world.GetEcs().AddComponentDefault(e, boundsId))->worldAabb = box;
            entities.push_back(e);
            boxes.push_back(box);
        }
        Step();
    }
    void Step() {
        system->PreUpdate();
        system->Update(0.0f);
        system->SetLastRunVersion(world.GetEcs().GetChangeVersion());
        world.GetEcs().RaiseChangeVersion();
    }
};

OctreeBenchWorld& BenchWorldOf(std::int64_t count) {
    static std::unique_ptr<OctreeBenchWorld> small, large;
    std::unique_ptr<OctreeBenchWorld>& slot = count <= 10000 ? small : large;
    if (!slot)
        slot = std::make_unique<OctreeBenchWorld>(count);
    return *slot;
}

std::vector<Vant::Math::Aabb> BenchQueryBoxes() {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<Vant::Math::Aabb> out;
    for (int i = 0; i < 64; ++i)
        out.emplace_back(Vant::Math::Vector3(unit(random) * 950, 50, unit(random) * 950),
                         Vant::Math::Vector3(25, 50, 25));
    return out;
}

bool BenchBoxOverlaps(const Vant::Math::Aabb& q, const Vant::Math::Aabb& b) {
    return !(std::fabs(q.center.x - b.center.x) > q.halfExtents.x + b.halfExtents.x ||
             std::fabs(q.center.y - b.center.y) > q.halfExtents.y + b.halfExtents.y ||
             std::fabs(q.center.z - b.center.z) > q.halfExtents.z + b.halfExtents.z);
}

bool BenchSphereOverlaps(const Vant::Math::Sphere& s, const Vant::Math::Aabb& b) {
    float d2 = 0.0f;
    for (int a = 0; a < 3; ++a) {
        const float p = std::min(b.center[a] + b.halfExtents[a], std::max(b.center[a] - b.halfExtents[a], s.center[a]));
        d2 += (p - s.center[a]) * (p - s.center[a]);
    }
    return d2 < s.radius * s.radius;
}

void OctreeFindInBox(benchmark::State& state) {
    OctreeBenchWorld& w = BenchWorldOf(state.range(0));
    const std::vector<Vant::Math::Aabb> queries = BenchQueryBoxes();
    Vant::Vector<Vant::Entity> found;
    std::size_t q = 0;
    for (auto _ : state) {
        found.clear();
        w.system->FindInBox(found, queries[q++ % queries.size()]);
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void ScanFindInBox(benchmark::State& state) {
    OctreeBenchWorld& w = BenchWorldOf(state.range(0));
    const std::vector<Vant::Math::Aabb> queries = BenchQueryBoxes();
    std::vector<Vant::Entity> found;
    std::size_t q = 0;
    for (auto _ : state) {
        found.clear();
        const Vant::Math::Aabb& query = queries[q++ % queries.size()];
        for (std::size_t i = 0; i < w.boxes.size(); ++i)
            if (BenchBoxOverlaps(query, w.boxes[i]))
                found.push_back(w.entities[i]);
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void OctreeFindInSphere(benchmark::State& state) {
    OctreeBenchWorld& w = BenchWorldOf(state.range(0));
    const std::vector<Vant::Math::Aabb> queries = BenchQueryBoxes();
    Vant::Vector<Vant::Entity> found;
    std::size_t q = 0;
    for (auto _ : state) {
        found.clear();
        w.system->FindInSphere(found, Vant::Math::Sphere{30.0f, queries[q++ % queries.size()].center});
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void ScanFindInSphere(benchmark::State& state) {
    OctreeBenchWorld& w = BenchWorldOf(state.range(0));
    const std::vector<Vant::Math::Aabb> queries = BenchQueryBoxes();
    std::vector<Vant::Entity> found;
    std::size_t q = 0;
    for (auto _ : state) {
        found.clear();
        const Vant::Math::Sphere sphere{30.0f, queries[q++ % queries.size()].center};
        for (std::size_t i = 0; i < w.boxes.size(); ++i)
            if (BenchSphereOverlaps(sphere, w.boxes[i]))
                found.push_back(w.entities[i]);
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// 32 boxes as one batch (one walk of the tree) against 32 single queries.
void OctreeFindInBoxesBatch32(benchmark::State& state) {
    OctreeBenchWorld& w = BenchWorldOf(state.range(0));
    Vant::SpatialQueryBatch<Vant::Math::Aabb> batch;
    const std::vector<Vant::Math::Aabb> queries = BenchQueryBoxes();
    batch.shapes.assign(queries.begin(), queries.begin() + 32);
    batch.results.resize(32);
    for (auto _ : state) {
        for (auto& list : batch.results)
            list.clear();
        w.system->FindInBoxes(batch);
        benchmark::DoNotOptimize(batch.results.data());
    }
    state.SetItemsProcessed(state.iterations() * 32);
}

void OctreeFindInBox32Singles(benchmark::State& state) {
    OctreeBenchWorld& w = BenchWorldOf(state.range(0));
    const std::vector<Vant::Math::Aabb> queries = BenchQueryBoxes();
    Vant::Vector<Vant::Entity> found;
    for (auto _ : state) {
        for (int i = 0; i < 32; ++i) {
            found.clear();
            w.system->FindInBox(found, queries[static_cast<std::size_t>(i)]);
            benchmark::DoNotOptimize(found.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * 32);
}

// Every box moves a little each step: all chunks are copied in and every entry re-tested.
void OctreeUpdateAllMoving(benchmark::State& state) {
    OctreeBenchWorld w(state.range(0));
    float shift = 0.25f;
    for (auto _ : state) {
        state.PauseTiming();
        shift = -shift;
        w.world.GetEcs().ForEachWithComponent(w.boundsId, [&](Vant::Entity e, void*) {
            w.world.GetComponentForWrite<Vant::BoundsComponent>(e)->worldAabb.center.x += shift;
        });
        state.ResumeTiming();
        w.Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(OctreeFindInBox)->Arg(10000)->Arg(100000);
BENCHMARK(ScanFindInBox)->Arg(10000)->Arg(100000);
BENCHMARK(OctreeFindInSphere)->Arg(10000)->Arg(100000);
BENCHMARK(ScanFindInSphere)->Arg(10000)->Arg(100000);
BENCHMARK(OctreeFindInBoxesBatch32)->Arg(10000)->Arg(100000);
BENCHMARK(OctreeFindInBox32Singles)->Arg(10000)->Arg(100000);
BENCHMARK(OctreeUpdateAllMoving)->Arg(100000)->Unit(benchmark::kMillisecond);
