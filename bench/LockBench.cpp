// The engine lock against std::mutex, alone and with several threads on one lock.

#include <benchmark/benchmark.h>

#include <mutex>
#include <thread>

#include "vuz/vant/base/Lock.h"

namespace {

// glibc takes a lock-free path for std::mutex while a process has never had a second thread. An
// engine process always has several, so the comparison starts from that state.
const bool g_multiThreaded = [] {
    std::thread([] {}).join();
    return true;
}();

template <class Mutex> void Uncontended(benchmark::State& state) {
    Mutex mutex;
    long long counter = 0;
    for (auto _ : state) {
        std::lock_guard<Mutex> guard(mutex);
        ++counter;
    }
    benchmark::DoNotOptimize(counter);
}

BENCHMARK_TEMPLATE(Uncontended, Vant::Lock);
BENCHMARK_TEMPLATE(Uncontended, std::mutex);

template <class Mutex> void Contended(benchmark::State& state) {
    static Mutex mutex;
    static long long counter = 0;
    for (auto _ : state) {
        std::lock_guard<Mutex> guard(mutex);
        ++counter;
        benchmark::ClobberMemory();
    }
}

BENCHMARK_TEMPLATE(Contended, Vant::Lock)->Threads(2)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(Contended, std::mutex)->Threads(2)->Threads(4)->UseRealTime();

} // namespace
