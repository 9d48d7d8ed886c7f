// Spawning a blueprint of 8 components, 2 children and one base into worlds that register 10, 100
// and 236 component types: applying a template walks every registered id, so the count matters.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace EntitySpawnBench {

// The reflection names every component type by its class, so each generated type is a plain
// named struct: SpawnBenchType000 to SpawnBenchType235.
#define SPAWN_BENCH_TEN(m, p) m(p##0) m(p##1) m(p##2) m(p##3) m(p##4) m(p##5) m(p##6) m(p##7) m(p##8) m(p##9)
#define SPAWN_BENCH_HUNDRED(m, p)                                                                                      \
    SPAWN_BENCH_TEN(m, p##0)                                                                                           \
    SPAWN_BENCH_TEN(m, p##1)                                                                                           \
    SPAWN_BENCH_TEN(m, p##2)                                                                                           \
    SPAWN_BENCH_TEN(m, p##3)                                                                                           \
    SPAWN_BENCH_TEN(m, p##4)                                                                                           \
    SPAWN_BENCH_TEN(m, p##5)                                                                                           \
    SPAWN_BENCH_TEN(m, p##6)                                                                                           \
    SPAWN_BENCH_TEN(m, p##7)                                                                                           \
    SPAWN_BENCH_TEN(m, p##8)                                                                                           \
    SPAWN_BENCH_TEN(m, p##9)
#define SPAWN_BENCH_ALL(m)                                                                                             \
    SPAWN_BENCH_HUNDRED(m, 0)                                                                                          \
    SPAWN_BENCH_HUNDRED(m, 1)                                                                                          \
    SPAWN_BENCH_TEN(m, 20) SPAWN_BENCH_TEN(m, 21) SPAWN_BENCH_TEN(m, 22) m(230) m(231) m(232) m(233) m(234) m(235)

#define SPAWN_BENCH_TYPE(n)                                                                                            \
    struct SpawnBenchType##n {                                                                                         \
        int value = 0;                                                                                                 \
    };
SPAWN_BENCH_ALL(SPAWN_BENCH_TYPE)
#undef SPAWN_BENCH_TYPE

template <class T> void RegisterType(Vant::World& world) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    if (registry.GetType<T>()->GetFields().empty())
        registry.GetType<T>()->template AddField<int>("value", offsetof(T, value));
    world.RegisterComponentManager<T>(Vant::ComponentManagerBase::Create());
}

template <class T> void PutType(Vant::EntityTemplate& entityTemplate, int value) {
    entityTemplate.AddComponentAndUnremove<T>()->value = value;
}

struct TypeKind {
    void (*registerIn)(Vant::World&);
    void (*putInto)(Vant::EntityTemplate&, int);
};

#define SPAWN_BENCH_KIND(n) TypeKind{&RegisterType<SpawnBenchType##n>, &PutType<SpawnBenchType##n>},
const TypeKind kKinds[] = {SPAWN_BENCH_ALL(SPAWN_BENCH_KIND)};
#undef SPAWN_BENCH_KIND
static_assert(sizeof(kKinds) / sizeof(kKinds[0]) == 236);

constexpr int kSpawnsPerRound = 100;

// One iteration spawns kSpawnsPerRound blueprints (three entities each); they are destroyed
// outside the timing.
void BM_SpawnBlueprint(benchmark::State& state) {
    const auto types = static_cast<std::size_t>(state.range(0));
    Vant::World world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {});
    Vant::TypeRegistry::GetInstance()->GetType<Vant::TransformComponent>();
    world.GetEcs().RegisterComponentType(Vant::TypeHashOf<Vant::TransformComponent>());
    for (std::size_t i = 0; i < types; ++i)
        kKinds[i].registerIn(world);

    // The blueprint's own components spread over the registered ids; the base gives one more and
    // one the blueprint overrides; each child has two.
    auto base = Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore(), Vant::UtfStringView("bench_base"));
    kKinds[0].putInto(*base, 1);
    kKinds[types - 1].putInto(*base, 2);
    Vant::EntityBlueprint blueprint(Vant::UtfStringView("bench_spawned"));
    for (std::size_t k = 0; k < 8; ++k)
        kKinds[k * types / 8].putInto(blueprint, static_cast<int>(k));
    blueprint.AddBase(base);
    for (int c = 0; c < 2; ++c) {
        Vant::EntityTemplate child;
        kKinds[1].putInto(child, c);
        kKinds[types / 2].putInto(child, c);
        blueprint.AddChild(child);
    }

    // The figure counts only if a spawn makes three entities, the first with its nine components
    // and a transform.
    const Vant::Entity probe = world.SpawnEntityFromTemplate(blueprint, Vant::Transform::Identity());
    const std::int32_t entities = world.GetEntityCount();
    const std::uint32_t components = world.GetEcs().GetSignature(probe).Count();
    world.DestroyEntity(probe);
    if (entities != 3 || components < 10 || world.GetEntityCount() != 0) {
        state.SkipWithError("the blueprint did not spawn as built");
        return;
    }

    std::vector<Vant::Entity> spawned;
    spawned.reserve(kSpawnsPerRound);
    for (auto _ : state) {
        for (int i = 0; i < kSpawnsPerRound; ++i)
            spawned.push_back(world.SpawnEntityFromTemplate(blueprint, Vant::Transform::Identity()));
        state.PauseTiming();
        for (const Vant::Entity e : spawned)
            world.DestroyEntity(e);
        spawned.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSpawnsPerRound);
}
BENCHMARK(BM_SpawnBlueprint)->Arg(10)->Arg(100)->Arg(236)->Unit(benchmark::kMicrosecond);

} // namespace EntitySpawnBench

#undef SPAWN_BENCH_ALL
#undef SPAWN_BENCH_HUNDRED
#undef SPAWN_BENCH_TEN

#pragma GCC diagnostic pop
