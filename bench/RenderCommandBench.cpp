// Render commands: the cost of handing work to the render thread, against a plain worker thread
// over a mutex, a condition variable and a deque of std::function; and the wall time of giving
// rendering access back, which waits for a loop iteration of the render thread.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "engine/vant/app/framework/RenderingAccess.h"
#include "engine/vant/app/framework/RenderingState.h"
#include "engine/vant/app/framework/RenderingStateCmd.h"
#include "vuz/vant/base/Allocator.h"

namespace {

constexpr int kRenderCommands = 10000;

void WaitForRenderCommands(const std::atomic<int>& remaining) {
    while (remaining.load(std::memory_order_acquire) != 0)
        std::this_thread::yield();
}

// Posting from one thread while the render thread drains; the render loop idles in 1 ms sleeps
// between iterations, as it does when nothing is drawn.
void BM_RenderingStatePostCommand(benchmark::State& state) {
    Vant::RenderingState rendering(nullptr);
    std::atomic<int> remaining{0};
    for (auto _ : state) {
        remaining.store(kRenderCommands);
        for (int i = 0; i < kRenderCommands; ++i)
            rendering.PostCommand(Vant::MakeUnique<Vant::RenderingStateGenericCmd>(
                Vant::GetAllocatorCore(), &rendering,
                [&remaining](Vant::RenderingState&) { remaining.fetch_sub(1, std::memory_order_release); }));
        WaitForRenderCommands(remaining);
    }
    state.SetItemsProcessed(state.iterations() * kRenderCommands);
}
BENCHMARK(BM_RenderingStatePostCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: a worker woken by every push.
class RenderCommandPeerWorker {
public:
    RenderCommandPeerWorker() : m_thread([this] { Run(); }) {}
    ~RenderCommandPeerWorker() {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_stop = true;
        }
        m_pushed.notify_one();
        m_thread.join();
    }
    void Post(std::function<void()> work) {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_work.push_back(std::move(work));
        }
        m_pushed.notify_one();
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_pushed.wait(lock, [this] { return m_stop || !m_work.empty(); });
            if (m_work.empty())
                return;
            std::function<void()> work = std::move(m_work.front());
            m_work.pop_front();
            lock.unlock();
            work();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_pushed;
    std::deque<std::function<void()>> m_work;
    bool m_stop = false;
    std::thread m_thread;
};

void BM_PeerWorkerPost(benchmark::State& state) {
    RenderCommandPeerWorker worker;
    std::atomic<int> remaining{0};
    for (auto _ : state) {
        remaining.store(kRenderCommands);
        for (int i = 0; i < kRenderCommands; ++i)
            worker.Post([&remaining] { remaining.fetch_sub(1, std::memory_order_release); });
        WaitForRenderCommands(remaining);
    }
    state.SetItemsProcessed(state.iterations() * kRenderCommands);
}
BENCHMARK(BM_PeerWorkerPost)->Unit(benchmark::kMillisecond)->UseRealTime();

// Acquire and the waiting release, the render loop idle: at least one iteration plus up to 1 ms of
// polling.
void BM_RenderingAccessRelease(benchmark::State& state) {
    Vant::RenderingState rendering(nullptr);
    Vant::BaseFrameworkState holder;
    for (auto _ : state) {
        holder.AcquireRenderingAccess();
        holder.ReleaseRenderingAccess();
    }
}
BENCHMARK(BM_RenderingAccessRelease)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
