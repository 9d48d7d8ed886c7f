#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/transform/TransformComponent.h"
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

template <int I> struct SpawnBenchComponent { int value = I; };

template <int... I> void RegisterSpawnBenchTypes(Vant::World& world, int count, std::integer_sequence<int, I...>) {
    ((I < count ? (void)world.RegisterComponentManager<SpawnBenchComponent<I>>(Vant::ComponentManagerBase::Create())
                : (void)0),
     ...);
}

template <int... I>
void AddSpawnBenchComponents(Vant::EntityTemplate& target, int first, int count, std::integer_sequence<int, I...>) {
    ((I >= first && I < first + count ? (void)target.AddComponentAndUnremove<SpawnBenchComponent<I>>() : (void)0), ...);
}

using SpawnBenchTypes = std::make_integer_sequence<int, 236>;

// One iteration: spawn a blueprint of 8 components (6 own, 2 from its base) and 2 children of 2
// components each, in a world with 10, 100 or 236 registered component types; the entities are
// destroyed outside the timing.
void BM_SpawnBlueprint(benchmark::State& state) {
    const int registered = static_cast<int>(state.range(0));
    Vant::World world;
    world.GetEcs().RegisterComponentType(Vant::TypeHashOf<Vant::TransformComponent>());
    RegisterSpawnBenchTypes(world, registered - 1, SpawnBenchTypes{});
    auto base = Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore(), Vant::UtfStringView("bench_base"));
    AddSpawnBenchComponents(*base, 6, 2, SpawnBenchTypes{});
    auto blueprint = Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore(), Vant::UtfStringView("bench"));
    AddSpawnBenchComponents(*blueprint, 0, 6, SpawnBenchTypes{});
    blueprint->AddBase(base);
    for (int c = 0; c < 2; ++c) {
        Vant::EntityTemplate child;
        AddSpawnBenchComponents(child, 2 * c, 2, SpawnBenchTypes{});
        blueprint->AddChild(child);
    }
    for (auto _ : state) {
        const Vant::Entity e =
            world.SpawnEntityFromTemplate(*blueprint, Vant::Transform::Identity(), Vant::ComponentMask::Full());
        benchmark::DoNotOptimize(e);
        state.PauseTiming();
        Vant::Vector<Vant::Entity> all;
        world.GetAllEntities(all);
        for (const Vant::Entity x : all)
            world.GetEcs().DestroyEntity(x);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpawnBlueprint)->Arg(10)->Arg(100)->Arg(236)->Unit(benchmark::kMicrosecond);

} // namespace
