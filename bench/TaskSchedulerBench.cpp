// Per-task overhead of the engine's priority pool against Boost.Asio's thread pool: submission plus
// completion of many tasks, empty and of about 10 microseconds, from one producer and from four.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

#include "vuz/vant/concurrent/priority_thread_pool.h"

namespace {

constexpr int kWorkers = 4;
constexpr int kTasks = 20000;

void Spin(int microseconds) {
    if (microseconds == 0)
        return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
    while (std::chrono::steady_clock::now() < until) {
    }
}

void WaitFor(const std::atomic<int>& remaining) {
    while (remaining.load(std::memory_order_acquire) != 0)
        std::this_thread::yield();
}

template <class Submit> void Produce(int producers, int tasks, Submit submit) {
    if (producers == 1) {
        for (int i = 0; i < tasks; ++i)
            submit(i);
        return;
    }
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back([=] {
            for (int i = p; i < tasks; i += producers)
                submit(i);
        });
    for (auto& thread : threads)
        thread.join();
}

void BM_PriorityThreadPool(benchmark::State& state) {
    const int producers = static_cast<int>(state.range(0));
    const int work = static_cast<int>(state.range(1));
    const int tasks = work == 0 ? kTasks : kTasks / 10;
    boost::executors::priority_thread_pool pool(kWorkers, "TaskScheduler");
    std::atomic<int> remaining{0};
    for (auto _ : state) {
        remaining.store(tasks);
        Produce(producers, tasks, [&](int i) {
            pool.submit(i & 3, [&remaining, work] {
                Spin(work);
                remaining.fetch_sub(1, std::memory_order_release);
            });
        });
        WaitFor(remaining);
    }
    state.SetItemsProcessed(state.iterations() * tasks);
}

void BM_AsioThreadPool(benchmark::State& state) {
    const int producers = static_cast<int>(state.range(0));
    const int work = static_cast<int>(state.range(1));
    const int tasks = work == 0 ? kTasks : kTasks / 10;
    boost::asio::thread_pool pool(kWorkers);
    std::atomic<int> remaining{0};
    for (auto _ : state) {
        remaining.store(tasks);
        Produce(producers, tasks, [&](int) {
            boost::asio::post(pool, [&remaining, work] {
                Spin(work);
                remaining.fetch_sub(1, std::memory_order_release);
            });
        });
        WaitFor(remaining);
    }
    state.SetItemsProcessed(state.iterations() * tasks);
    pool.join();
}

// Arguments: producers, microseconds of work per task.
BENCHMARK(BM_PriorityThreadPool)->Args({1, 0})->Args({4, 0})->Args({1, 10})->Args({4, 10})->UseRealTime();
BENCHMARK(BM_AsioThreadPool)->Args({1, 0})->Args({4, 0})->Args({1, 10})->Args({4, 10})->UseRealTime();

} // namespace
