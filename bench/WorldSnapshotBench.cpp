// A world of 100,000 entities with ten component types saved and restored through a world snapshot
// and a binary archive, against the peer the engine already has: the world store's own archive of
// the same entities. Then the render frame: Interpolate and PrepareRenderQueue over 50,000 nodes in
// four kinds and seven cameras, against a plain single-threaded merge of the two node arrays.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include <boost/thread/executors/generic_executor_ref.hpp>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldSnapshot.h"
#include "engine/vant/entity/frame/CompositorFrame.h"
#include "engine/vant/entity/frame/FrameInterpolationParams.h"
#include "engine/vant/entity/frame/GraphicsFrame.h"
#include "engine/vant/graphics/compositor/RenderableHandlerRegistry.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/concurrent/priority_executor_adapter.h"
#include "vuz/vant/concurrent/priority_thread_pool.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/BinarySerializer.h"

#define SNAPSHOT_BENCH_TYPE(N)                                                                                         \
    struct SnapBench##N {                                                                                              \
        float a = 0, b = 0;                                                                                            \
        std::int32_t c = 0;                                                                                            \
    };
SNAPSHOT_BENCH_TYPE(0)
SNAPSHOT_BENCH_TYPE(1)
SNAPSHOT_BENCH_TYPE(2)
SNAPSHOT_BENCH_TYPE(3)
SNAPSHOT_BENCH_TYPE(4)
SNAPSHOT_BENCH_TYPE(5)
SNAPSHOT_BENCH_TYPE(6)
SNAPSHOT_BENCH_TYPE(7)
SNAPSHOT_BENCH_TYPE(8)
SNAPSHOT_BENCH_TYPE(9)

namespace {

constexpr std::uint32_t kSnapshotBenchEntities = 100000;

template <class T> void ReflectSnapshotBenchType() {
    Vant::Type* type = Vant::TypeRegistry::GetInstance()->GetType<T>();
    if (type->GetFields().empty()) {
        type->AddField<float>("a", offsetof(T, a));
        type->AddField<float>("b", offsetof(T, b));
        type->AddField<std::int32_t>("c", offsetof(T, c));
    }
}

template <class... T> void RegisterSnapshotBenchTypes(Vant::World& world) {
    (ReflectSnapshotBenchType<T>(), ...);
    (world.RegisterComponentManager<T>(nullptr), ...);
}

template <class T> void AddSnapshotBench(Vant::World& world, Vant::Entity e, std::uint32_t i) {
    world.AddComponent<T>(e, T{float(i), 1.5f, std::int32_t(i)});
}

template <class... T> void FillSnapshotBenchWorld(Vant::World& world) {
    for (std::uint32_t i = 0; i < kSnapshotBenchEntities; ++i) {
        const Vant::Entity e = world.CreateEntity();
        (AddSnapshotBench<T>(world, e, i), ...);
    }
}

#define SNAPSHOT_BENCH_TYPES                                                                                           \
    SnapBench0, SnapBench1, SnapBench2, SnapBench3, SnapBench4, SnapBench5, SnapBench6, SnapBench7, SnapBench8,        \
        SnapBench9

struct SnapshotBenchWorld {
    SnapshotBenchWorld() {
        Vant::RegisterLinearEcsType(*Vant::TypeRegistry::GetInstance());
        RegisterSnapshotBenchTypes<SNAPSHOT_BENCH_TYPES>(world);
        FillSnapshotBenchWorld<SNAPSHOT_BENCH_TYPES>(world);
    }
    Vant::World world;
};

SnapshotBenchWorld& GetSnapshotBenchWorld() {
    static SnapshotBenchWorld source;
    return source;
}

void BM_SnapshotPack(benchmark::State& state) {
    Vant::World& world = GetSnapshotBenchWorld().world;
    for (auto _ : state) {
        Vant::MemoryStream stream;
        Vant::WorldSnapshot snapshot(world);
        snapshot.PackWorld();
        Vant::BinarySerializer writer(stream, Vant::Serializer::kWriting, Vant::BinarySerializer::kDefaultOptions);
        snapshot.Pack(writer);
        benchmark::DoNotOptimize(stream.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * kSnapshotBenchEntities);
}
BENCHMARK(BM_SnapshotPack)->Unit(benchmark::kMillisecond);

void BM_StoreArchivePackPeer(benchmark::State& state) {
    Vant::World& world = GetSnapshotBenchWorld().world;
    for (auto _ : state) {
        Vant::MemoryStream stream;
        Vant::BinarySerializer writer(stream, Vant::Serializer::kWriting, Vant::BinarySerializer::kDefaultOptions);
        world.GetEcs().Pack(writer);
        benchmark::DoNotOptimize(stream.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * kSnapshotBenchEntities);
}
BENCHMARK(BM_StoreArchivePackPeer)->Unit(benchmark::kMillisecond);

void BM_SnapshotUnpack(benchmark::State& state) {
    Vant::MemoryStream saved;
    {
        Vant::WorldSnapshot snapshot(GetSnapshotBenchWorld().world);
        snapshot.PackWorld();
        Vant::BinarySerializer writer(saved, Vant::Serializer::kWriting, Vant::BinarySerializer::kDefaultOptions);
        snapshot.Pack(writer);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<Vant::World>();
        RegisterSnapshotBenchTypes<SNAPSHOT_BENCH_TYPES>(*world);
        saved.Seek(0, 0);
        state.ResumeTiming();
        Vant::WorldSnapshot snapshot(*world);
        Vant::BinarySerializer reader(saved, Vant::Serializer::kReading, Vant::BinarySerializer::kDefaultOptions);
        snapshot.Unpack(reader);
        snapshot.UnpackWorld();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSnapshotBenchEntities);
}
BENCHMARK(BM_SnapshotUnpack)->Unit(benchmark::kMillisecond);

void BM_StoreArchiveUnpackPeer(benchmark::State& state) {
    Vant::MemoryStream saved;
    {
        Vant::BinarySerializer writer(saved, Vant::Serializer::kWriting, Vant::BinarySerializer::kDefaultOptions);
        GetSnapshotBenchWorld().world.GetEcs().Pack(writer);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<Vant::World>();
        RegisterSnapshotBenchTypes<SNAPSHOT_BENCH_TYPES>(*world);
        saved.Seek(0, 0);
        state.ResumeTiming();
        Vant::BinarySerializer reader(saved, Vant::Serializer::kReading, Vant::BinarySerializer::kDefaultOptions);
        world->GetEcs().Unpack(reader);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSnapshotBenchEntities);
}
BENCHMARK(BM_StoreArchiveUnpackPeer)->Unit(benchmark::kMillisecond);

// The render frame side.
constexpr int kFrameBenchNodes = 50000;
constexpr int kFrameBenchKinds = 4;
constexpr int kFrameBenchCameras = 7;

void FillFrameBench(Vant::GraphicsFrame& frame, std::uint64_t shift) {
    Vant::FrameNode* node = frame.nodes.Append(kFrameBenchNodes);
    const int perKind = kFrameBenchNodes / kFrameBenchKinds;
    for (int kind = 0; kind < kFrameBenchKinds; ++kind) {
        Vant::FrameNode* first = node;
        for (int i = 0; i < perKind; ++i)
            *node++ = Vant::FrameNode{static_cast<std::uint64_t>(i) * 2 + shift, static_cast<std::uint8_t>(kind)};
        frame.nodes.AddGroup(first, perKind);
    }
    for (int c = 0; c < kFrameBenchCameras; ++c) {
        const Vant::UtfString name = Vant::UtfString::Format("camera%d", c);
        Vant::CameraSceneInfo& info = frame.cameras.emplace(name, Vant::CameraSceneInfo(name, c, false)).first->second;
        for (int i = 0; i < 2000; ++i)
            info.camera.getVisibleNodes().push_back(
                {static_cast<std::uint64_t>(i * 4), nullptr, static_cast<std::uint8_t>(i % kFrameBenchKinds)});
    }
    frame.SortAndGroupViewNodes();
    frame.UpdateFrameNodesReferences();
}

void CopyFrameBenchNodes(const Vant::RenderableHandlerEntry&, Vant::FrameNode* out, std::int32_t count,
                         const Vant::FrameNodePair* pairs, Vant::FrameNodeList&,
                         const Vant::FrameInterpolationParams&) {
    for (std::int32_t i = 0; i < count; ++i)
        out[i] = *pairs[i].newer;
}

void BM_InterpolateAndPrepareQueues(benchmark::State& state) {
    boost::executors::priority_thread_pool pool(2, "TaskScheduler");
    boost::priority_executor_adapter adapter(&pool, 1);
    boost::executors::generic_executor_ref executor(adapter);
    Vant::RenderableHandlerTable table;
    for (int kind = 0; kind < kFrameBenchKinds; ++kind)
        table.entries[kind].Prepare = &CopyFrameBenchNodes;
    const Vant::RenderableHandlerTable* previous =
        Vant::RenderableHandlerRegistry::GetInstance().SetCurrentTable(&table);
    Vant::GraphicsFrame older, newer, render;
    FillFrameBench(older, 0);
    FillFrameBench(newer, 1);
    Vant::CompositorFrame compositor(&render);
    compositor.executor = &executor;
    Vant::RenderQueueVisitorTable visitors;
    Vant::RenderQueueVisitorRecord pass;
    pass.words[1] = 1;
    visitors.Add(0, pass);
    const Vant::FrameInterpolationParams params{1, 2, 1.0f / 30, 0.5f};
    for (auto _ : state) {
        Vant::Interpolate(render, older, newer, &params, &executor);
        Vant::PrepareRenderQueue(compositor, visitors);
        benchmark::DoNotOptimize(render.nodes.GetNodes().data());
    }
    Vant::RenderableHandlerRegistry::GetInstance().SetCurrentTable(previous);
    state.SetItemsProcessed(state.iterations() * kFrameBenchNodes);
}
BENCHMARK(BM_InterpolateAndPrepareQueues)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The peer: one thread merges the two sorted arrays by key into an output vector.
void BM_InterpolateMergePeer(benchmark::State& state) {
    Vant::GraphicsFrame older, newer;
    FillFrameBench(older, 0);
    FillFrameBench(newer, 1);
    std::vector<Vant::FrameNode> out;
    for (auto _ : state) {
        out.clear();
        for (std::size_t g = 0; g < newer.nodes.GetGroups().size(); ++g) {
            const auto& n = newer.nodes.GetGroups()[g];
            const auto& o = older.nodes.GetGroups()[g];
            std::int32_t j = 0;
            for (std::int32_t i = 0; i < n.count; ++i) {
                while (j < o.count && o.first[j].key < n.first[i].key)
                    ++j;
                out.push_back(n.first[i]);
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrameBenchNodes);
}
BENCHMARK(BM_InterpolateMergePeer)->Unit(benchmark::kMicrosecond);

} // namespace
