// Event bus against the dispatcher a user would write otherwise: a list of std::function handlers
// called at once, or a buffer of events flushed through that list once per frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "vuz/vant/event/EventBus.h"

namespace BenchEvents {
struct Tick {
    std::uint32_t a, b, c, d; // 16 bytes of plain data
};
} // namespace BenchEvents

VANT_EVENT_TYPE_HASH(BenchEvents::Tick);

namespace {

using BenchEvents::Tick;
using SystemBus = Vant::EventBus<Vant::SystemEventBusTraits>;
using SystemNode = Vant::EventNodeAddressPolicyGlobal<SystemBus, Vant::NullBusAddress>;

constexpr int kEventsPerFrame = 1000;

// Handlers that do a little work on the event, so that calls are not folded away.
struct Sink {
    std::uint64_t sum = 0;
    void OnTick(Tick& event) { sum += event.a; }
};

// Posted in a frame, delivered by the bus's update.
void BM_BusPostAndUpdate(benchmark::State& state) {
    SystemBus bus;
    Sink sink;
    std::vector<SystemNode> nodes(static_cast<std::size_t>(state.range(0)));
    for (SystemNode& node : nodes) {
        node.SetBus(&bus);
        node.Subscribe<Tick>(&sink, &Sink::OnTick);
    }
    for (auto _ : state) {
        for (int i = 0; i < kEventsPerFrame; ++i) {
            const Tick event{static_cast<std::uint32_t>(i), 0, 0, 0};
            bus.Post<Tick>({}, &event, 1);
        }
        bus.Update(0.016f);
    }
    benchmark::DoNotOptimize(sink.sum);
    state.SetItemsProcessed(state.iterations() * kEventsPerFrame);
}
BENCHMARK(BM_BusPostAndUpdate)->Arg(1)->Arg(16)->Arg(256);

// The same with a vector of events flushed through a vector of std::function handlers.
void BM_StdFunctionDeferred(benchmark::State& state) {
    Sink sink;
    std::vector<std::function<void(Tick&)>> handlers;
    for (int h = 0; h < state.range(0); ++h)
        handlers.emplace_back([&sink](Tick& event) { sink.OnTick(event); });
    std::vector<Tick> buffer;
    for (auto _ : state) {
        for (int i = 0; i < kEventsPerFrame; ++i)
            buffer.push_back(Tick{static_cast<std::uint32_t>(i), 0, 0, 0});
        for (Tick& event : buffer)
            for (auto& handler : handlers)
                handler(event);
        buffer.clear();
    }
    benchmark::DoNotOptimize(sink.sum);
    state.SetItemsProcessed(state.iterations() * kEventsPerFrame);
}
BENCHMARK(BM_StdFunctionDeferred)->Arg(1)->Arg(16)->Arg(256);

// Sent: delivered inside the call.
void BM_BusSend(benchmark::State& state) {
    SystemBus bus;
    Sink sink;
    std::vector<SystemNode> nodes(static_cast<std::size_t>(state.range(0)));
    for (SystemNode& node : nodes) {
        node.SetBus(&bus);
        node.Subscribe<Tick>(&sink, &Sink::OnTick);
    }
    for (auto _ : state)
        for (int i = 0; i < kEventsPerFrame; ++i)
            bus.Send(Tick{static_cast<std::uint32_t>(i), 0, 0, 0});
    benchmark::DoNotOptimize(sink.sum);
    state.SetItemsProcessed(state.iterations() * kEventsPerFrame);
}
BENCHMARK(BM_BusSend)->Arg(1)->Arg(16)->Arg(256);

void BM_StdFunctionImmediate(benchmark::State& state) {
    Sink sink;
    std::vector<std::function<void(Tick&)>> handlers;
    for (int h = 0; h < state.range(0); ++h)
        handlers.emplace_back([&sink](Tick& event) { sink.OnTick(event); });
    for (auto _ : state)
        for (int i = 0; i < kEventsPerFrame; ++i) {
            Tick event{static_cast<std::uint32_t>(i), 0, 0, 0};
            for (auto& handler : handlers)
                handler(event);
        }
    benchmark::DoNotOptimize(sink.sum);
    state.SetItemsProcessed(state.iterations() * kEventsPerFrame);
}
BENCHMARK(BM_StdFunctionImmediate)->Arg(1)->Arg(16)->Arg(256);

} // namespace
