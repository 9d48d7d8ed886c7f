#include <benchmark/benchmark.h>

#include <cstdint>

#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"

// Filling and walking a map the way a reader and a writer of reflected data do (the accessor plus
// the entry record's "key" and "value" fields) against the code a caller holding the concrete map
// would write. Through GetElement alone tree and hash maps restart from the first entry on each
// index, so that walk grows with the square of the size; through a cursor it is linear.

namespace {

unsigned KeyAt(std::int64_t i) { return static_cast<unsigned>(i * 2654435761u); }

struct Reflected {
    explicit Reflected(Vant::Type* type)
        : accessor(type->GetAccessor()), entry(accessor->GetElementType(nullptr)),
          key(entry->FindField("key")->GetOffset()), value(entry->FindField("value")->GetOffset()) {}

    Vant::ContainerAccessor* accessor;
    Vant::Type* entry;
    std::int64_t key;
    std::int64_t value;
};

template <class M> void ReflectedFill(benchmark::State& state) {
    Vant::TypeRegistry registry;
    Reflected r(registry.GetType<M>());
    M map;
    for (auto _ : state) {
        r.accessor->Clear(&map);
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            char* slot = static_cast<char*>(r.accessor->AppendNew(&map, r.entry));
            *reinterpret_cast<unsigned*>(slot + r.key) = KeyAt(i);
            *reinterpret_cast<float*>(slot + r.value) = static_cast<float>(i);
            r.accessor->Insert(&map, slot, r.entry);
        }
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class M> void DirectFill(benchmark::State& state) {
    M map;
    for (auto _ : state) {
        map.clear();
        for (std::int64_t i = 0; i < state.range(0); ++i)
            map[KeyAt(i)] = static_cast<float>(i);
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class M> M Filled(std::int64_t count) {
    M map;
    for (std::int64_t i = 0; i < count; ++i)
        map[KeyAt(i)] = static_cast<float>(i);
    return map;
}

// Index by index through the accessor, restarting from the first entry each time, or through a
// cursor that steps on from the entry before.
template <class M, bool kCursor> void IndexedWalk(benchmark::State& state) {
    Vant::TypeRegistry registry;
    Reflected r(registry.GetType<M>());
    M map = Filled<M>(state.range(0));
    for (auto _ : state) {
        std::uint64_t keys = 0;
        float values = 0;
        Vant::ElementCursor cursor;
        const std::uint64_t size = r.accessor->GetSize(&map);
        for (std::uint64_t i = 0; i < size; ++i) {
            const auto index = static_cast<std::int32_t>(i);
            const char* entry = static_cast<const char*>(kCursor ? cursor.Get(*r.accessor, &map, index)
                                                                 : r.accessor->GetElement(&map, index));
            keys += *reinterpret_cast<const unsigned*>(entry + r.key);
            values += *reinterpret_cast<const float*>(entry + r.value);
        }
        // Copies: the sums themselves stay in registers across the accessor's calls.
        std::uint64_t keyTotal = keys;
        float valueTotal = values;
        benchmark::DoNotOptimize(keyTotal);
        benchmark::DoNotOptimize(valueTotal);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class M> void ReflectedWalk(benchmark::State& state) { IndexedWalk<M, false>(state); }
template <class M> void ReflectedCursorWalk(benchmark::State& state) { IndexedWalk<M, true>(state); }

template <class M> void ReflectedRunWalk(benchmark::State& state) {
    Vant::TypeRegistry registry;
    Reflected r(registry.GetType<M>());
    M map = Filled<M>(state.range(0));
    for (auto _ : state) {
        std::uint64_t keys = 0;
        float values = 0;
        Vant::ElementCursor cursor;
        const std::uint64_t size = r.accessor->GetSize(&map);
        for (std::uint64_t i = 0; i < size;) {
            const Vant::ElementCursor::Run run = cursor.GetRun(*r.accessor, &map, static_cast<std::int32_t>(i));
            const char* entry = run.first;
            for (std::uint64_t k = 0; k < run.count; ++k, entry += run.stride) {
                keys += *reinterpret_cast<const unsigned*>(entry + r.key);
                values += *reinterpret_cast<const float*>(entry + r.value);
            }
            i += run.count;
        }
        std::uint64_t keyTotal = keys;
        float valueTotal = values;
        benchmark::DoNotOptimize(keyTotal);
        benchmark::DoNotOptimize(valueTotal);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class M> void DirectWalk(benchmark::State& state) {
    M map = Filled<M>(state.range(0));
    for (auto _ : state) {
        std::uint64_t keys = 0;
        float values = 0;
        for (const auto& entry : map) {
            keys += entry.first;
            values += entry.second;
        }
        // Copies: the sums themselves stay in registers across the accessor's calls.
        std::uint64_t keyTotal = keys;
        float valueTotal = values;
        benchmark::DoNotOptimize(keyTotal);
        benchmark::DoNotOptimize(valueTotal);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

#define VANT_MAP_BENCH(M)                                                                                              \
    BENCHMARK_TEMPLATE(ReflectedFill, M)->Arg(10000);                                                                  \
    BENCHMARK_TEMPLATE(DirectFill, M)->Arg(10000);                                                                     \
    BENCHMARK_TEMPLATE(ReflectedWalk, M)->Arg(10000);                                                                  \
    BENCHMARK_TEMPLATE(ReflectedCursorWalk, M)->Arg(10000);                                                            \
    BENCHMARK_TEMPLATE(ReflectedRunWalk, M)->Arg(10000);                                                               \
    BENCHMARK_TEMPLATE(DirectWalk, M)->Arg(10000)

using UintFloatFlatMap = Vant::FlatMap<unsigned, float>;
using UintFloatMap = Vant::Map<unsigned, float>;
using UintFloatUnorderedMap = Vant::UnorderedMap<unsigned, float>;

VANT_MAP_BENCH(UintFloatFlatMap);
VANT_MAP_BENCH(UintFloatMap);
VANT_MAP_BENCH(UintFloatUnorderedMap);

} // namespace
