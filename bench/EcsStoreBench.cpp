#include <benchmark/benchmark.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/vant/entity/ComponentManager.h"
#include "engine/vant/entity/DefaultEcsGroup.h"
#include "engine/vant/entity/Ecs.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace EcsStoreBench {

constexpr int kChangedEntities = 100000;
constexpr int kVisitedRows = 1000000;

struct Position {
    float x, y, z;
};
struct Velocity {
    float x, y, z;
};
struct Health {
    std::int32_t hp, max;
};
struct Tag {
    std::uint32_t v;
};

template <class T> std::int32_t Register(Vant::Ecs& ecs, const char* name) {
    const Vant::TypeHash hash = Vant::MakeTypeHash(name);
    const auto id = static_cast<std::int32_t>(ecs.GetComponentIdRegistry().GetOrAddId(hash));
    auto manager = Vant::MakeShared<Vant::ComponentManager<T>>(Vant::GetAllocatorCore());
    manager->SetTypeOps(Vant::MakeComponentTypeOps<T>(), hash, id);
    ecs.RegisterComponentManager(id, hash, manager->GetComponentSize(), manager);
    return id;
}

// The component storage a user would write without a store: one dense vector per component with
// an index from entity to slot (swap with the last on removal), a "sparse set".
template <class T> class SparseSet {
public:
    explicit SparseSet(std::size_t entities) : m_slot(entities, kNone) {}
    T& Add(std::uint32_t e, const T& value) {
        m_slot[e] = static_cast<std::uint32_t>(m_dense.size());
        m_owner.push_back(e);
        m_dense.push_back(value);
        return m_dense.back();
    }
    void Remove(std::uint32_t e) {
        const std::uint32_t slot = m_slot[e];
        const std::uint32_t last = m_owner.back();
        m_dense[slot] = m_dense.back();
        m_owner[slot] = last;
        m_slot[last] = slot;
        m_dense.pop_back();
        m_owner.pop_back();
        m_slot[e] = kNone;
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::vector<std::uint32_t> m_slot;
    std::vector<std::uint32_t> m_owner;
    std::vector<T> m_dense;
};

// One iteration: every entity of {Position, Velocity} gains Health (one row move of three columns)
// and loses it again (one row move back).
void BM_EcsAddRemoveComponent(benchmark::State& state) {
    Vant::Ecs ecs;
    const std::int32_t position = Register<Position>(ecs, "Position");
    const std::int32_t velocity = Register<Velocity>(ecs, "Velocity");
    const std::int32_t health = Register<Health>(ecs, "Health");
    Vant::ComponentMask base;
    base.Set(static_cast<std::uint32_t>(position));
    base.Set(static_cast<std::uint32_t>(velocity));
    std::vector<Vant::Entity> entities(kChangedEntities);
    for (Vant::Entity& e : entities) {
        e = ecs.CreateEntity();
        ecs.ApplySignature(e, base);
    }
    for (auto _ : state) {
        for (Vant::Entity e : entities)
            *static_cast<Health*>(ecs.AddComponent(e, health)) = Health{100, 100};
        for (Vant::Entity e : entities)
            ecs.RemoveComponent(e, health);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kChangedEntities * 2);
}

void BM_SparseSetAddRemoveComponent(benchmark::State& state) {
    SparseSet<Position> positions(kChangedEntities);
    SparseSet<Velocity> velocities(kChangedEntities);
    SparseSet<Health> healths(kChangedEntities);
    for (std::uint32_t e = 0; e < kChangedEntities; ++e) {
        positions.Add(e, Position{});
        velocities.Add(e, Velocity{});
    }
    for (auto _ : state) {
        for (std::uint32_t e = 0; e < kChangedEntities; ++e)
            healths.Add(e, Health{100, 100});
        for (std::uint32_t e = 0; e < kChangedEntities; ++e)
            healths.Remove(e);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kChangedEntities * 2);
}

void BM_UnorderedMapAddRemoveComponent(benchmark::State& state) {
    std::unordered_map<std::uint32_t, Position> positions;
    std::unordered_map<std::uint32_t, Velocity> velocities;
    std::unordered_map<std::uint32_t, Health> healths;
    for (std::uint32_t e = 0; e < kChangedEntities; ++e) {
        positions.emplace(e, Position{});
        velocities.emplace(e, Velocity{});
    }
    for (auto _ : state) {
        for (std::uint32_t e = 0; e < kChangedEntities; ++e)
            healths.emplace(e, Health{100, 100});
        for (std::uint32_t e = 0; e < kChangedEntities; ++e)
            healths.erase(e);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kChangedEntities * 2);
}

BENCHMARK(BM_EcsAddRemoveComponent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SparseSetAddRemoveComponent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMapAddRemoveComponent)->Unit(benchmark::kMillisecond);

// 10^6 entities with a Position and Tag k for each set bit k of (i mod 16): 16 storage groups.
struct VisitedStore {
    VisitedStore() {
        position = Register<Position>(ecs, "Position");
        for (int k = 0; k < 4; ++k)
            tags[k] = Register<Tag>(ecs, k == 0 ? "Tag0" : k == 1 ? "Tag1" : k == 2 ? "Tag2" : "Tag3");
        for (int i = 0; i < kVisitedRows; ++i) {
            Vant::ComponentMask signature;
            signature.Set(static_cast<std::uint32_t>(position));
            for (int k = 0; k < 4; ++k)
                if ((i % 16) & (1 << k))
                    signature.Set(static_cast<std::uint32_t>(tags[k]));
            const Vant::Entity e = ecs.CreateEntity();
            ecs.ApplySignature(e, signature);
            *static_cast<Position*>(ecs.GetComponent(e, position, Vant::ComponentAccess::Write)) =
                Position{0.001f * static_cast<float>(i), 0.f, 0.f};
        }
    }
    Vant::Ecs ecs;
    std::int32_t position = -1;
    std::int32_t tags[4] = {};
};

void BM_EcsVisitRows(benchmark::State& state) {
    VisitedStore store;
    for (auto _ : state) {
        double sum = 0;
        store.ecs.ForEachWithComponent(
            store.position, [&sum](Vant::Entity, void* address) { sum += static_cast<const Position*>(address)->x; });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kVisitedRows);
}

// The same rows through the selection and the chunks' columns, as typed queries walk them.
void BM_EcsVisitChunkColumns(benchmark::State& state) {
    VisitedStore store;
    Vant::ComponentMask include;
    include.Set(static_cast<std::uint32_t>(store.position));
    Vant::Vector<Vant::DefaultEcsGroup*> groups;
    for (auto _ : state) {
        groups.clear();
        store.ecs.CollectGroups(groups, include, Vant::ComponentMask());
        for (Vant::DefaultEcsGroup* group : groups) {
            const Vant::ComponentInfo& column = *group->FindColumn(store.position);
            const Vant::Vector<Vant::EcsChunk>& chunks = group->GetChunks();
            for (std::size_t c = chunks.size(); c-- > 0;) {
                auto* rows = reinterpret_cast<Position*>(chunks[c].data + column.offset);
                for (std::uint32_t r = chunks[c].rowsUsed; r-- > 0;)
                    rows[r].x += 0.5f;
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVisitedRows);
}

// A user's struct of vectors: every Position in one array, whatever tags the entity has.
void BM_VectorVisitRows(benchmark::State& state) {
    std::vector<Position> positions(kVisitedRows);
    for (int i = 0; i < kVisitedRows; ++i)
        positions[static_cast<std::size_t>(i)] = Position{0.001f * static_cast<float>(i), 0.f, 0.f};
    for (auto _ : state) {
        for (Position& p : positions)
            p.x += 0.5f;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVisitedRows);
}

void BM_UnorderedMapVisitRows(benchmark::State& state) {
    std::unordered_map<std::uint32_t, Position> positions;
    for (int i = 0; i < kVisitedRows; ++i)
        positions.emplace(static_cast<std::uint32_t>(i), Position{0.001f * static_cast<float>(i), 0.f, 0.f});
    for (auto _ : state) {
        for (auto& entry : positions)
            entry.second.x += 0.5f;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVisitedRows);
}

BENCHMARK(BM_EcsVisitRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EcsVisitChunkColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorVisitRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMapVisitRows)->Unit(benchmark::kMillisecond);

} // namespace EcsStoreBench
