#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/vant/entity/ComponentIdRegistry.h"
#include "engine/vant/entity/Ecs.h"
#include "vuz/vant/reflection/Entity.h"
#include "engine/vant/entity/EntityManager.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace {

constexpr int kEntityCount = 1000000;

// The handle allocator a user would write: generations in a std::vector, released indices on a
// std::vector used as a stack (reused at once, newest first).
class VectorFreeList {
public:
    std::uint32_t Create() {
        if (!m_free.empty()) {
            const std::uint32_t index = m_free.back();
            m_free.pop_back();
            return index | (std::uint32_t(m_generations[index]) << 22);
        }
        m_generations.push_back(0);
        return static_cast<std::uint32_t>(m_generations.size() - 1);
    }
    bool Destroy(std::uint32_t handle) {
        const std::uint32_t index = handle & 0x3FFFFF;
        if (index >= m_generations.size() || m_generations[index] != static_cast<std::uint8_t>(handle >> 22))
            return false;
        ++m_generations[index];
        m_free.push_back(index);
        return true;
    }

private:
    std::vector<std::uint8_t> m_generations;
    std::vector<std::uint32_t> m_free;
};

// One iteration: create 10^6 entities, then destroy them in creation order. The stores persist
// across iterations, so later rounds run on released indices.
void BM_EcsCreateDestroy(benchmark::State& state) {
    Vant::Ecs ecs;
    std::vector<Vant::Entity> made(kEntityCount);
    for (auto _ : state) {
        for (Vant::Entity& e : made)
            e = ecs.CreateEntity();
        for (Vant::Entity e : made)
            ecs.DestroyEntity(e);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEntityCount);
}

void BM_EntityManagerCreateDestroy(benchmark::State& state) {
    Vant::EntityManager manager;
    std::vector<Vant::Entity> made(kEntityCount);
    for (auto _ : state) {
        for (Vant::Entity& e : made)
            e = manager.Create();
        for (Vant::Entity e : made)
            manager.Destroy(e);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEntityCount);
}

void BM_VectorFreeListCreateDestroy(benchmark::State& state) {
    VectorFreeList list;
    std::vector<std::uint32_t> made(kEntityCount);
    for (auto _ : state) {
        for (std::uint32_t& e : made)
            e = list.Create();
        for (std::uint32_t e : made)
            list.Destroy(e);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEntityCount);
}

// The store's creation is safe from several threads; so is this peer's.
void BM_LockedVectorFreeListCreateDestroy(benchmark::State& state) {
    VectorFreeList list;
    std::mutex lock;
    std::vector<std::uint32_t> made(kEntityCount);
    for (auto _ : state) {
        for (std::uint32_t& e : made) {
            std::lock_guard<std::mutex> guard(lock);
            e = list.Create();
        }
        for (std::uint32_t e : made)
            list.Destroy(e);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEntityCount);
}

BENCHMARK(BM_EcsCreateDestroy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LockedVectorFreeListCreateDestroy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntityManagerCreateDestroy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorFreeListCreateDestroy)->Unit(benchmark::kMillisecond);

// The game registers about 236 component types per world; typed access asks for ids every call.
struct IdTable {
    IdTable() {
        for (int i = 0; i < 236; ++i) {
            const std::string name = "Component" + std::to_string(i * 7919 % 100003);
            hashes.push_back(Vant::MakeTypeHash(name.c_str()));
            const std::uint32_t id = registry.GetOrAddId(hashes.back());
            peer.emplace(Vant::ToUint(hashes.back()), id);
        }
        order = hashes;
        std::shuffle(order.begin(), order.end(), std::mt19937(12345));
    }
    Vant::ComponentIdRegistry registry;
    std::unordered_map<std::uint32_t, std::uint32_t> peer;
    std::vector<Vant::TypeHash> hashes;
    std::vector<Vant::TypeHash> order;
};

void BM_ComponentIdLookupHit(benchmark::State& state) {
    IdTable table;
    for (auto _ : state)
        for (Vant::TypeHash hash : table.order)
            benchmark::DoNotOptimize(table.registry.GetOrAddId(hash));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(table.order.size()));
}

void BM_UnorderedMapIdLookupHit(benchmark::State& state) {
    IdTable table;
    for (auto _ : state)
        for (Vant::TypeHash hash : table.order)
            benchmark::DoNotOptimize(table.peer.find(Vant::ToUint(hash))->second);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(table.order.size()));
}

BENCHMARK(BM_ComponentIdLookupHit);
BENCHMARK(BM_UnorderedMapIdLookupHit);

} // namespace
