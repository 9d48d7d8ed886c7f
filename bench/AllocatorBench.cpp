// The global allocator against glibc malloc/free and, when installed, mimalloc: same sizes, same
// order, same run.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>

#if defined(VANT_BENCH_MIMALLOC)
#include <mimalloc.h>
#endif

#include "vuz/vant/base/Allocator.h"

namespace {

constexpr std::size_t kBatch = 64;

// Sizes spread over the eight pooled classes in a fixed, irregular order.
const std::array<std::size_t, kBatch>& MixedSizes() {
    static const std::array<std::size_t, kBatch> sizes = [] {
        std::array<std::size_t, kBatch> s{};
        std::uint32_t x = 12345;
        for (std::size_t i = 0; i < kBatch; ++i) {
            x = x * 1664525u + 1013904223u;
            s[i] = 1 + (x >> 8) % 256;
        }
        return s;
    }();
    return sizes;
}

// Builds every class's first page before timing starts.
struct WarmUp {
    WarmUp() {
        Vant::Allocator* global = Vant::GetGlobalAllocator();
        for (std::size_t size = 32; size <= 256; size += 32)
            global->Free(global->Allocate(size));
    }
};

struct Engine {
    static void* Allocate(std::size_t size) { return Vant::GetGlobalAllocator()->Allocate(size); }
    static void Free(void* p) { Vant::GetAllocatorCore()->Free(p); }
};

struct Malloc {
    static void* Allocate(std::size_t size) { return std::malloc(size); }
    static void Free(void* p) { std::free(p); }
    // mimalloc's library exports malloc and operator new too; the figures here and those of the
    // standard-library peers elsewhere only mean something if the C and C++ runtimes serve them.
    static const char* Check() {
#if defined(VANT_BENCH_MIMALLOC)
        void* p = std::malloc(64);
        void* q = ::operator new(64);
        const bool mimalloc = mi_is_in_heap_region(p) || mi_is_in_heap_region(q);
        ::operator delete(q);
        std::free(p);
        return mimalloc ? "malloc or operator new is served by mimalloc" : nullptr;
#else
        return nullptr;
#endif
    }
};

#if defined(VANT_BENCH_MIMALLOC)
struct Mimalloc {
    static void* Allocate(std::size_t size) { return mi_malloc(size); }
    static void Free(void* p) { mi_free(p); }
    static const char* Check() { return nullptr; }
};
#endif

template <class Heap> const char* CheckHeap() {
    if constexpr (requires { Heap::Check(); })
        return Heap::Check();
    return nullptr;
}

// Allocates a batch of mixed sizes, touches each block, frees the batch.
template <class Heap> void MixedBatch(benchmark::State& state) {
    static WarmUp warmUp;
    if (const char* error = CheckHeap<Heap>()) {
        state.SkipWithError(error);
        return;
    }
    const auto& sizes = MixedSizes();
    std::array<void*, kBatch> blocks{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < kBatch; ++i) {
            blocks[i] = Heap::Allocate(sizes[i]);
            *static_cast<char*>(blocks[i]) = 1;
        }
        benchmark::DoNotOptimize(blocks.data());
        for (std::size_t i = 0; i < kBatch; ++i)
            Heap::Free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// One allocation and its free at a time, in one class.
template <class Heap> void PairOneClass(benchmark::State& state) {
    static WarmUp warmUp;
    if (const char* error = CheckHeap<Heap>()) {
        state.SkipWithError(error);
        return;
    }
    const auto size = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        void* p = Heap::Allocate(size);
        benchmark::DoNotOptimize(p);
        Heap::Free(p);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(MixedBatch<Engine>)->Name("Alloc/Mixed/Engine")->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(MixedBatch<Malloc>)->Name("Alloc/Mixed/Malloc")->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(PairOneClass<Engine>)->Name("Alloc/Pair/Engine")->Arg(64)->Arg(1024)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(PairOneClass<Malloc>)->Name("Alloc/Pair/Malloc")->Arg(64)->Arg(1024)->Threads(1)->Threads(4)->UseRealTime();
#if defined(VANT_BENCH_MIMALLOC)
BENCHMARK(MixedBatch<Mimalloc>)->Name("Alloc/Mixed/Mimalloc")->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(PairOneClass<Mimalloc>)
    ->Name("Alloc/Pair/Mimalloc")
    ->Arg(64)
    ->Arg(1024)
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime();
#endif
