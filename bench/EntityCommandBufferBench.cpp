#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace {

struct EcbBenchHealth {
    int hp = 0;
    int max = 0;
};

constexpr int kEcbBenchRecords = 100000;

// One iteration: N AddComponent records from T threads into one buffer (recording only; the
// buffer is emptied unplayed, outside the timing).
void BM_EcbRecordAddComponent(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    Vant::World world;
    world.RegisterComponentManager<EcbBenchHealth>(Vant::ComponentManagerBase::Create());
    std::vector<Vant::Entity> entities;
    for (int i = 0; i < kEcbBenchRecords; ++i)
        entities.push_back(world.CreateEntity());
    for (auto _ : state) {
        Vant::EntityCommandBuffer buffer(&world);
        std::vector<std::thread> workers;
        const int share = kEcbBenchRecords / threads;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&buffer, &entities, t, share] {
                for (int i = t * share; i < (t + 1) * share; ++i)
                    buffer.AddComponent<EcbBenchHealth>(entities[static_cast<std::size_t>(i)])->hp = i;
            });
        for (std::thread& worker : workers)
            worker.join();
        state.PauseTiming();
        Vant::EntityCommandBuffer discarded(std::move(buffer));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEcbBenchRecords);
}
BENCHMARK(BM_EcbRecordAddComponent)->Arg(1)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// One iteration: playback of N AddComponent records, each adding to another entity.
void BM_EcbPlaybackAddComponent(benchmark::State& state) {
    Vant::World world;
    world.RegisterComponentManager<EcbBenchHealth>(Vant::ComponentManagerBase::Create());
    const std::int32_t id = static_cast<std::int32_t>(
        world.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<EcbBenchHealth>()));
    std::vector<Vant::Entity> entities;
    for (int i = 0; i < kEcbBenchRecords; ++i)
        entities.push_back(world.CreateEntity());
    Vant::EntityCommandBuffer buffer(&world);
    for (auto _ : state) {
        state.PauseTiming();
        for (const Vant::Entity e : entities) {
            world.GetEcs().RemoveComponent(e, id);
            buffer.AddComponent<EcbBenchHealth>(e)->hp = 1;
        }
        state.ResumeTiming();
        buffer.Execute();
    }
    state.SetItemsProcessed(state.iterations() * kEcbBenchRecords);
}
BENCHMARK(BM_EcbPlaybackAddComponent)->Unit(benchmark::kMillisecond);

} // namespace
