// A save of one large map through the BINSER and text archives. The writer reaches entries
// through an element cursor, so the time per entry stays the same from 1,000 to 100,000 entries
// (through GetElement alone, a tree or hash map walk restarted from the first entry every time).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <type_traits>

#include "SinkStream.h"
#include "vuz/vant/base/SeekableStream.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/reflection/StringTypes.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/serialization/BinarySerializer.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace {

using MapSaveOrdered = Vant::Map<unsigned, float>;
using MapSaveHashed = Vant::UnorderedMap<unsigned, float>;

template <class S, class M> void MapSave(benchmark::State& state) {
    Vant::TypeRegistry registry;
    Vant::RegisterStringTypes(registry);
    const Vant::Type& type = *registry.GetType<M>();
    M map;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        map[static_cast<unsigned>(i * 2654435761u)] = static_cast<float>(i);
    for (auto _ : state) {
        BenchSinkStream sink;
        if constexpr (std::is_same_v<S, Vant::BinarySerializer>) {
            S writer(sink, Vant::Serializer::kWriting, S::kDefaultOptions, &registry);
            writer.Serialize(type, &map);
        } else {
            S writer(sink, Vant::Serializer::kWriting, &registry);
            writer.Serialize(type, &map);
        }
        benchmark::DoNotOptimize(sink.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK_TEMPLATE(MapSave, Vant::BinarySerializer, MapSaveOrdered)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK_TEMPLATE(MapSave, Vant::BinarySerializer, MapSaveHashed)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK_TEMPLATE(MapSave, Vant::TextSerializer, MapSaveOrdered)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace
