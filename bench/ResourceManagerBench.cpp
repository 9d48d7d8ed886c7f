// Loading 10,000 small resources: the resource manager (requests by name, its worker threads,
// states, post-process notifications) against a plain std::thread pool that runs the same loads
// from a locked task queue, with 1 and with 4 workers. With N workers the manager loads on N + 1
// threads: its "ResourceLoadWorker" always loads too.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/resource/ResourceImpl.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/resource/ResourcePlugin.h"

namespace {

constexpr int kCount = 10000;
constexpr std::size_t kPayload = 2048;

class BenchResource : public Vant::ResourceImpl<BenchResource> {
public:
    explicit BenchResource(Vant::UtfStringView name) : ResourceImpl(name), m_payload(kPayload) {
        for (std::size_t i = 0; i < kPayload; ++i)
            m_payload[i] = static_cast<std::uint8_t>(i * 31 + GetNameHash().GetHash());
    }

    std::vector<std::uint8_t> m_payload;
    std::uint32_t m_checksum = 0;
};

// The load itself: a checksum over the payload, the same on both sides.
void LoadPayload(BenchResource& resource) {
    std::uint32_t hash = 0x811C9DC5u;
    for (std::uint8_t byte : resource.m_payload)
        hash = (hash ^ byte) * 16777619u;
    resource.m_checksum = hash;
    benchmark::DoNotOptimize(resource.m_checksum);
}

class BenchPlugin : public Vant::ResourcePlugin {
public:
    BenchPlugin() : ResourcePlugin(BenchResource::GetStaticType(), 0) {}
    bool Parse(Vant::SeekableStream&, Vant::UtfStringView, bool) override { return true; }
    bool Load(const Vant::SharedPtr<Vant::Resource>& resource, Vant::SeekableStream*) override {
        LoadPayload(static_cast<BenchResource&>(*resource));
        return true;
    }
};

std::vector<Vant::SharedPtr<BenchResource>> MakeResources() {
    std::vector<Vant::SharedPtr<BenchResource>> resources;
    resources.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        const std::string name = "bench/resource_" + std::to_string(i) + ".res";
        resources.push_back(
            Vant::MakeShared<BenchResource>(Vant::GetAllocatorCore(), Vant::UtfStringView(name.c_str())));
    }
    return resources;
}

void BM_ResourceManagerLoad(benchmark::State& state) {
    const auto workers = static_cast<std::uint32_t>(state.range(0));
    Vant::ResourceManager manager;
    manager.Init(nullptr, workers);
    manager.AddPlugin(Vant::MakeUnique<BenchPlugin>(Vant::GetAllocatorCore()));
    const std::vector<Vant::SharedPtr<BenchResource>> resources = MakeResources();
    for (const auto& resource : resources)
        manager.AddResource(resource);
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& resource : resources)
            manager.Unload(resource);
        state.ResumeTiming();
        for (const auto& resource : resources)
            manager.RequestLoad(resource->GetNameHash(), BenchResource::GetStaticType());
        manager.WaitForWorker(20);
    }
    manager.Shutdown();
    state.SetItemsProcessed(state.iterations() * kCount);
}

// The peer: a fixed set of threads taking tasks from one locked queue.
class PlainThreadPool {
public:
    explicit PlainThreadPool(int threads) {
        for (int i = 0; i < threads; ++i)
            m_threads.emplace_back([this] { Run(); });
    }
    ~PlainThreadPool() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    void Submit(std::function<void()> task) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        m_wake.notify_one();
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            if (m_tasks.empty())
                return;
            std::function<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            lock.unlock();
            task();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

void BM_PlainThreadPoolLoad(benchmark::State& state) {
    PlainThreadPool pool(static_cast<int>(state.range(0)));
    const std::vector<Vant::SharedPtr<BenchResource>> resources = MakeResources();
    std::atomic<int> remaining{0};
    for (auto _ : state) {
        remaining.store(kCount);
        for (const auto& resource : resources) {
            BenchResource* target = resource.get();
            pool.Submit([target, &remaining] {
                LoadPayload(*target);
                remaining.fetch_sub(1, std::memory_order_release);
            });
        }
        while (remaining.load(std::memory_order_acquire) != 0)
            std::this_thread::yield();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

} // namespace

BENCHMARK(BM_ResourceManagerLoad)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainThreadPoolLoad)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
