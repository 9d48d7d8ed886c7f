// Engine containers against the standard ones and plain Boost.Unordered, on the same keys.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include <boost/unordered_map.hpp>

#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"

namespace {

// glibc moves its mmap and trim thresholds as blocks come and go, so whichever benchmark runs first
// would set the heap's behaviour for the others. Fixed thresholds give every pair the same heap.
const bool g_fixedHeapThresholds = [] {
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    return true;
}();

using Key = std::uint64_t;
using EngineMap = Vant::UnorderedMap<Key, Key>;
using StdMap = std::unordered_map<Key, Key>;
using BoostMap = boost::unordered_map<Key, Key>;

// The standard map with the engine's mix as its hash: separates the cost of the mix (which the engine's
// iteration order needs) from the cost of the table.
struct WangHash {
    std::size_t operator()(Key key) const noexcept { return Vant::MixHash64(key); }
};
using StdMapWangHash = std::unordered_map<Key, Key, WangHash>;

std::vector<Key> MakeKeys(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<Key> keys(count);
    for (Key& key : keys)
        key = random();
    return keys;
}

template <class Map> Map Fill(const std::vector<Key>& keys) {
    Map map;
    for (Key key : keys)
        map[key] = key;
    return map;
}

template <class Map> void Insert(benchmark::State& state) {
    const auto keys = MakeKeys(static_cast<std::size_t>(state.range(0)), 1);
    for (auto _ : state) {
        Map map;
        for (Key key : keys)
            map.emplace(key, key);
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class Map> void FindHit(benchmark::State& state) {
    auto keys = MakeKeys(static_cast<std::size_t>(state.range(0)), 1);
    const Map map = Fill<Map>(keys);
    std::shuffle(keys.begin(), keys.end(), std::mt19937_64(3));
    for (auto _ : state) {
        Key sum = 0;
        for (Key key : keys)
            sum += map.find(key)->second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class Map> void FindMiss(benchmark::State& state) {
    const Map map = Fill<Map>(MakeKeys(static_cast<std::size_t>(state.range(0)), 1));
    const auto misses = MakeKeys(static_cast<std::size_t>(state.range(0)), 2);
    for (auto _ : state) {
        std::size_t found = 0;
        for (Key key : misses)
            found += map.find(key) != map.end();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class Map> void Iterate(benchmark::State& state) {
    const Map map = Fill<Map>(MakeKeys(static_cast<std::size_t>(state.range(0)), 1));
    for (auto _ : state) {
        Key sum = 0;
        for (const auto& entry : map)
            sum += entry.second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

#define VANT_MAP_BENCH(Op)                                                                                             \
    BENCHMARK_TEMPLATE(Op, EngineMap)->RangeMultiplier(10)->Range(1000, 1000000);                                      \
    BENCHMARK_TEMPLATE(Op, StdMap)->RangeMultiplier(10)->Range(1000, 1000000);                                         \
    BENCHMARK_TEMPLATE(Op, BoostMap)->RangeMultiplier(10)->Range(1000, 1000000);                                       \
    BENCHMARK_TEMPLATE(Op, StdMapWangHash)->RangeMultiplier(10)->Range(1000, 1000000)

VANT_MAP_BENCH(Insert);
VANT_MAP_BENCH(FindHit);
VANT_MAP_BENCH(FindMiss);
VANT_MAP_BENCH(Iterate);

template <class Vec> void PushBack(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Vec v;
        for (int i = 0; i < count; ++i)
            v.push_back(i);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK_TEMPLATE(PushBack, Vant::Vector<int>)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK_TEMPLATE(PushBack, std::vector<int>)->RangeMultiplier(10)->Range(1000, 1000000);

} // namespace
