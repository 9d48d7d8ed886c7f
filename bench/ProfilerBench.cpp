// Cost of a profiler scope: with no plug-in registered (the common release case) against an empty
// loop, and the collecting plug-in's per-scope work.
#include <benchmark/benchmark.h>

#include "vuz/vant/base/ProfilerCollectPlugin.h"
#include "vuz/vant/base/ProfilerScope.h"

namespace {

void BM_EmptyLoop(benchmark::State& state) {
    int counter = 0;
    for (auto _ : state) {
        ++counter;
        benchmark::DoNotOptimize(counter);
    }
}

void BM_ProfilerScopeWithoutPlugins(benchmark::State& state) {
    int counter = 0;
    for (auto _ : state) {
        Vant::ProfilerScope scope("Bench", 0);
        ++counter;
        benchmark::DoNotOptimize(counter);
    }
}

void BM_CollectPluginScope(benchmark::State& state) {
    static const char frame[] = "Logic";
    static const char name[] = "Bench";
    Vant::ProfilerCollectPlugin plugin;
    plugin.BeginThreadFrame(frame);
    for (auto _ : state) {
        plugin.BeginScope(name, 0);
        plugin.EndScope(name);
    }
    plugin.EndThreadFrame(frame);
}

BENCHMARK(BM_EmptyLoop);
BENCHMARK(BM_ProfilerScopeWithoutPlugins);
BENCHMARK(BM_CollectPluginScope)->ThreadRange(1, 8);

} // namespace
