// Event bus against the dispatcher a user would write otherwise: a list of std::function handlers
// called at once, or a buffer of events flushed through that list once per frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/event/WorldEventBuses.h"
#include "vuz/vant/event/WorldEventNode.h"

namespace BenchEvents {
struct Tick {
    std::uint32_t a, b, c, d; // 16 bytes of plain data
};
} // namespace BenchEvents

VANT_EVENT_TYPE_HASH(BenchEvents::Tick);

namespace BenchEvents {
// Stands for many event types at once: its id is whatever the benchmark sets before each call, so
// a bus gets hundreds of queues and containers without hundreds of template instances to compile.
struct Typed {
    std::uint32_t value;
    std::uint32_t extra;
};
} // namespace BenchEvents

template <> struct Vant::EventTypeIdTraits<BenchEvents::Typed> {
    static constexpr bool kGenerated = true;
    static inline Vant::EventTypeId s_id = 0;
};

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

// Makes the bus file the next calls under the n-th stand-in type.
void SelectType(int n) {
    Vant::EventTypeIdTraits<BenchEvents::Typed>::s_id = 0x100000u + static_cast<std::uint32_t>(n);
}

// A world's buses as a running game has them: 330 queues on the system bus and 210 on the entity
// bus, all empty. What the world pays every frame for having them.
void MakeIdleQueues(Vant::WorldEventBuses& buses) {
    for (int n = 0; n < 330; ++n) {
        SelectType(n);
        buses.GetSystemBus().GetOrCreateQueue<BenchEvents::Typed>();
        if (n < 210)
            buses.GetEntityBus().GetOrCreateQueue<BenchEvents::Typed>();
    }
}

void BM_WorldUpdateIdle540Queues(benchmark::State& state) {
    Vant::WorldEventBuses buses;
    MakeIdleQueues(buses);
    for (auto _ : state)
        buses.Update(0.016f);
}
BENCHMARK(BM_WorldUpdateIdle540Queues);

// Peer: a frame-deferred dispatcher of bound calls, flushed every frame with nothing in it.
void BM_StdFunctionIdleFlush(benchmark::State& state) {
    std::vector<std::function<void()>> deferred;
    for (auto _ : state) {
        for (auto& call : deferred)
            call();
        deferred.clear();
        benchmark::DoNotOptimize(deferred.data());
    }
}
BENCHMARK(BM_StdFunctionIdleFlush);

// 10,000 events a frame over 50 event types, posted round robin, one handler per type, on a world
// with the idle queues above.
constexpr int kBusyTypes = 50;
constexpr int kBusyEvents = 10000;

void BM_WorldUpdate10kEvents50Types(benchmark::State& state) {
    Vant::WorldEventBuses buses;
    MakeIdleQueues(buses);
    Sink sink;
    Vant::WorldEventNode node;
    Vant::WorldEventNode::AttachToBus(&buses, &node);
    for (int n = 0; n < kBusyTypes; ++n) {
        SelectType(n);
        node.Subscribe<BenchEvents::Typed>([&sink](BenchEvents::Typed& event) { sink.sum += event.value; });
    }
    for (auto _ : state) {
        for (int i = 0; i < kBusyEvents; ++i) {
            SelectType(i % kBusyTypes);
            const BenchEvents::Typed event{static_cast<std::uint32_t>(i), 0};
            buses.GetSystemBus().Post<BenchEvents::Typed>({}, &event, 1);
        }
        buses.Update(0.016f);
    }
    benchmark::DoNotOptimize(sink.sum);
    state.SetItemsProcessed(state.iterations() * kBusyEvents);
}
BENCHMARK(BM_WorldUpdate10kEvents50Types);

// Peer: every post stores a bound call to its type's handler; the flush runs them in posting order.
void BM_StdFunctionDeferred10kEvents50Types(benchmark::State& state) {
    Sink sink;
    std::vector<std::function<void(std::uint32_t)>> handlers;
    for (int t = 0; t < kBusyTypes; ++t)
        handlers.emplace_back([&sink](std::uint32_t value) { sink.sum += value; });
    std::vector<std::function<void()>> deferred;
    for (auto _ : state) {
        for (int i = 0; i < kBusyEvents; ++i) {
            const auto value = static_cast<std::uint32_t>(i);
            deferred.emplace_back([&handlers, value] { handlers[value % kBusyTypes](value); });
        }
        for (auto& call : deferred)
            call();
        deferred.clear();
    }
    benchmark::DoNotOptimize(sink.sum);
    state.SetItemsProcessed(state.iterations() * kBusyEvents);
}
BENCHMARK(BM_StdFunctionDeferred10kEvents50Types);

} // namespace
