#include <benchmark/benchmark.h>

#include <cstdint>

#include "vuz/vant/compat/Deque.h"
#include "vuz/vant/compat/FlatSet.h"
#include "vuz/vant/compat/List.h"
#include "vuz/vant/compat/Set.h"
#include "vuz/vant/compat/UnorderedSet.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"

// A writer's walk through the accessor (size, then every index) against the plain iteration a
// caller holding the concrete type would write. Through GetElement alone tree, hash and list kinds
// restart from the first element on each index, so that walk grows with the square of the size;
// through a cursor it is linear.

namespace {

template <class C> C Filled(std::int64_t count) {
    C c;
    for (std::int64_t i = 0; i < count; ++i)
        c.insert(c.end(), static_cast<unsigned>(i * 2654435761u));
    return c;
}

template <class C> void AccessorWalk(benchmark::State& state) {
    Vant::TypeRegistry registry;
    Vant::ContainerAccessor* accessor = registry.GetType<C>()->GetAccessor();
    C c = Filled<C>(state.range(0));
    for (auto _ : state) {
        std::uint64_t sum = 0;
        const std::uint64_t size = accessor->GetSize(&c);
        for (std::uint64_t i = 0; i < size; ++i)
            sum += *static_cast<const unsigned*>(accessor->GetElement(&c, static_cast<std::int32_t>(i)));
        // A copy: the sum itself stays in a register across the accessor's calls.
        std::uint64_t total = sum;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class C> void AccessorCursorWalk(benchmark::State& state) {
    Vant::TypeRegistry registry;
    Vant::ContainerAccessor* accessor = registry.GetType<C>()->GetAccessor();
    C c = Filled<C>(state.range(0));
    for (auto _ : state) {
        std::uint64_t sum = 0;
        Vant::ElementCursor cursor;
        const std::uint64_t size = accessor->GetSize(&c);
        for (std::uint64_t i = 0; i < size; ++i)
            sum += *static_cast<const unsigned*>(cursor.Get(*accessor, &c, static_cast<std::int32_t>(i)));
        // A copy: the sum itself stays in a register across the accessor's calls.
        std::uint64_t total = sum;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class C> void AccessorRunWalk(benchmark::State& state) {
    Vant::TypeRegistry registry;
    Vant::ContainerAccessor* accessor = registry.GetType<C>()->GetAccessor();
    C c = Filled<C>(state.range(0));
    for (auto _ : state) {
        std::uint64_t sum = 0;
        Vant::ElementCursor cursor;
        const std::uint64_t size = accessor->GetSize(&c);
        for (std::uint64_t i = 0; i < size;) {
            const Vant::ElementCursor::Run run = cursor.GetRun(*accessor, &c, static_cast<std::int32_t>(i));
            const char* element = run.first;
            for (std::uint64_t k = 0; k < run.count; ++k, element += run.stride)
                sum += *reinterpret_cast<const unsigned*>(element);
            i += run.count;
        }
        std::uint64_t total = sum;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class C> void DirectWalk(benchmark::State& state) {
    C c = Filled<C>(state.range(0));
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (unsigned value : c)
            sum += value;
        // A copy: the sum itself stays in a register across the accessor's calls.
        std::uint64_t total = sum;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A reader's refill through the accessor against clearing and inserting directly.
template <class C> void AccessorRead(benchmark::State& state) {
    Vant::TypeRegistry registry;
    Vant::Type* type = registry.GetType<C>();
    Vant::ContainerAccessor* accessor = type->GetAccessor();
    Vant::Type* element = accessor->GetElementType(nullptr);
    C c;
    for (auto _ : state) {
        accessor->Clear(&c);
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            void* slot = accessor->AppendNew(&c, element);
            *static_cast<unsigned*>(slot) = static_cast<unsigned>(i * 2654435761u);
            accessor->Insert(&c, slot, element);
        }
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class C> void DirectRead(benchmark::State& state) {
    C c;
    for (auto _ : state) {
        c.clear();
        for (std::int64_t i = 0; i < state.range(0); ++i)
            c.insert(c.end(), static_cast<unsigned>(i * 2654435761u));
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

#define VANT_ACCESSOR_BENCH(C)                                                                                         \
    BENCHMARK_TEMPLATE(AccessorWalk, C)->Arg(10)->Arg(1000)->Arg(10000);                                               \
    BENCHMARK_TEMPLATE(AccessorCursorWalk, C)->Arg(10)->Arg(1000)->Arg(10000);                                         \
    BENCHMARK_TEMPLATE(AccessorRunWalk, C)->Arg(10)->Arg(1000)->Arg(10000);                                            \
    BENCHMARK_TEMPLATE(DirectWalk, C)->Arg(10)->Arg(1000)->Arg(10000);                                                 \
    BENCHMARK_TEMPLATE(AccessorRead, C)->Arg(10)->Arg(1000)->Arg(10000);                                               \
    BENCHMARK_TEMPLATE(DirectRead, C)->Arg(10)->Arg(1000)->Arg(10000)

using UintVector = Vant::Vector<unsigned>;
using UintDeque = Vant::Deque<unsigned>;
using UintList = Vant::List<unsigned>;
using UintSet = Vant::Set<unsigned>;
using UintFlatSet = Vant::FlatSet<unsigned>;
using UintUnorderedSet = Vant::UnorderedSet<unsigned>;

VANT_ACCESSOR_BENCH(UintVector);
VANT_ACCESSOR_BENCH(UintDeque);
VANT_ACCESSOR_BENCH(UintList);
VANT_ACCESSOR_BENCH(UintSet);
VANT_ACCESSOR_BENCH(UintFlatSet);
VANT_ACCESSOR_BENCH(UintUnorderedSet);

} // namespace
