#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vuz/vant/base/StringHash.h"

namespace {

std::string MakeText(std::size_t size) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('a' + (i * 7) % 26);
    return text;
}

// The loop a user would write by hand: FNV-1a over unsigned bytes.
std::uint32_t PlainFnv1a(const char* data, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= 16777619u;
    }
    return hash;
}

void BM_StringHashCalcHash(benchmark::State& state) {
    std::string text = MakeText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(Vant::StringHash::CalcHash(Vant::UtfStringView(text.data(), text.size())));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StringHashCalcHash)->Arg(8)->Arg(32)->Arg(1024);

void BM_PlainByteLoop(benchmark::State& state) {
    std::string text = MakeText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(PlainFnv1a(text.data(), text.size()));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainByteLoop)->Arg(8)->Arg(32)->Arg(1024);

void BM_StdHashStringView(benchmark::State& state) {
    std::string text = MakeText(static_cast<std::size_t>(state.range(0)));
    std::hash<std::string_view> hasher;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(hasher(std::string_view(text)));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdHashStringView)->Arg(8)->Arg(32)->Arg(1024);

constexpr int kNames = 100000;

std::vector<std::string> MakeNames(int round) {
    std::vector<std::string> names;
    names.reserve(kNames);
    char name[64];
    for (int i = 0; i < kNames; ++i) {
        std::snprintf(name, sizeof(name), "bench/%d/entity_%06d", round, i);
        names.emplace_back(name);
    }
    return names;
}

// Registers 100,000 names that are new to the process text table.
void BM_RegisterNames(benchmark::State& state) {
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> names = MakeNames(round++);
        state.ResumeTiming();
        for (const std::string& name : names)
            benchmark::DoNotOptimize(Vant::StringHash(Vant::UtfStringView(name.data(), name.size())));
    }
    state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_RegisterNames)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same with a standard map of strings behind a reader-writer lock, which like the text
// table keeps every name it has seen.
void BM_RegisterNamesStdMap(benchmark::State& state) {
    std::unordered_map<std::uint32_t, std::string> table;
    std::shared_mutex lock;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> names = MakeNames(round++);
        state.ResumeTiming();
        for (const std::string& name : names) {
            std::uint32_t hash = PlainFnv1a(name.data(), name.size());
            std::unique_lock<std::shared_mutex> guard(lock);
            benchmark::DoNotOptimize(table.try_emplace(hash, name));
        }
    }
    state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_RegisterNamesStdMap)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
