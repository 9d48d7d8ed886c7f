// Cost of running one logic step of 64 systems with empty updates: the task executor (access
// control and dependencies on the scheduler's workers) against the in-order executor (one thread)
// and against 64 bare tasks on the same worker pool, for three shapes: disjoint write masks, the
// default all-ones masks (nothing may overlap) and a chain (each after the one before).
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <boost/thread/executors/generic_executor_ref.hpp>

#include "engine/vant/entity/InOrderWorldExecutor.h"
#include "engine/vant/entity/LambdaSystem.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/TaskWorldExecutor.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/concurrent/priority_executor_adapter.h"
#include "vuz/vant/concurrent/priority_thread_pool.h"

namespace {

constexpr int kExecutorBenchSystems = 64;
constexpr std::uint32_t kExecutorBenchWorkers = 4;

enum ExecutorBenchShape { kShapeDisjoint = 0, kShapeAllOnes = 1, kShapeChain = 2 };

boost::executors::priority_thread_pool& ExecutorBenchPool() {
    static boost::executors::priority_thread_pool pool(kExecutorBenchWorkers, "TaskScheduler");
    return pool;
}

boost::priority_executor_adapter& ExecutorBenchAdapter() {
    static boost::priority_executor_adapter adapter(&ExecutorBenchPool(), 2);
    return adapter;
}

// Holds the 64 systems as sub-tasks of one system, so that they belong to the world (their updates
// raise its change version) without reporting to a group's task.
class ExecutorBenchHolder : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(ExecutorBenchHolder)
};

class ExecutorBenchLambda : public Vant::LambdaSystem {
public:
    ExecutorBenchLambda(bool disjoint, std::uint32_t id) : LambdaSystem("empty", [](float) {}) {
        if (disjoint) {
            m_readMask = Vant::ComponentMask();
            m_writeMask = Vant::ComponentMask::Of(id);
        }
    }
};

struct ExecutorBenchWorld {
    explicit ExecutorBenchWorld(ExecutorBenchShape shape) {
        holder = Vant::MakeShared<ExecutorBenchHolder>(Vant::GetAllocatorCore());
        world.AddSystem(holder);
        for (int i = 0; i < kExecutorBenchSystems; ++i)
            systems.push_back(holder->AddSubSystem(Vant::MakeUnique<ExecutorBenchLambda>(
                Vant::GetAllocatorCore(), shape == kShapeDisjoint, static_cast<std::uint32_t>(i))));
    }
    void Fill(Vant::WorldExecutor& executor, ExecutorBenchShape shape) {
        for (Vant::System* system : systems) {
            if (shape == kShapeChain)
                executor.AddSystem(system);
            else
                executor.AddSystemWithDependencies(system, {});
        }
    }
    Vant::World world;
    Vant::SharedPtr<ExecutorBenchHolder> holder;
    std::vector<Vant::System*> systems;
};

void BM_TaskWorldExecutor(benchmark::State& state) {
    const auto shape = static_cast<ExecutorBenchShape>(state.range(0));
    ExecutorBenchWorld bench(shape);
    Vant::TaskWorldExecutor executor{boost::executors::generic_executor_ref(ExecutorBenchAdapter())};
    bench.Fill(executor, shape);
    for (auto _ : state)
        executor.Execute(1.0f / 30.0f);
    state.SetItemsProcessed(state.iterations() * kExecutorBenchSystems);
}

void BM_InOrderWorldExecutor(benchmark::State& state) {
    const auto shape = static_cast<ExecutorBenchShape>(state.range(0));
    ExecutorBenchWorld bench(shape);
    Vant::InOrderWorldExecutor executor;
    bench.Fill(executor, shape);
    for (auto _ : state)
        executor.Execute(1.0f / 30.0f);
    state.SetItemsProcessed(state.iterations() * kExecutorBenchSystems);
}

// The peer: 64 empty tasks on the same pool, all at once (disjoint, all-ones) or each submitting
// the next (chain), and a wait for the last.
struct ExecutorBenchBareStep {
    std::mutex lock;
    std::condition_variable done;
    std::atomic<int> remaining{0};

    void Finish() {
        if (remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            std::lock_guard<std::mutex> guard(lock);
            done.notify_all();
        }
    }
    void Wait() {
        std::unique_lock<std::mutex> guard(lock);
        done.wait(guard, [&] { return remaining.load(std::memory_order_acquire) == 0; });
    }
    void SubmitChain(int left) {
        ExecutorBenchAdapter().submit([this, left] {
            if (left > 1)
                SubmitChain(left - 1);
            Finish();
        });
    }
};

void BM_BareSchedulerTasks(benchmark::State& state) {
    const bool chain = state.range(0) == kShapeChain;
    ExecutorBenchBareStep step;
    for (auto _ : state) {
        step.remaining.store(kExecutorBenchSystems, std::memory_order_release);
        if (chain) {
            step.SubmitChain(kExecutorBenchSystems);
        } else {
            for (int i = 0; i < kExecutorBenchSystems; ++i)
                ExecutorBenchAdapter().submit([&step] { step.Finish(); });
        }
        step.Wait();
    }
    state.SetItemsProcessed(state.iterations() * kExecutorBenchSystems);
}

void ExecutorBenchShapes(benchmark::internal::Benchmark* bench) {
    bench->ArgName("shape")->Arg(kShapeDisjoint)->Arg(kShapeAllOnes)->Arg(kShapeChain)->UseRealTime();
}

} // namespace

BENCHMARK(BM_TaskWorldExecutor)->Apply(ExecutorBenchShapes);
BENCHMARK(BM_InOrderWorldExecutor)->Apply(ExecutorBenchShapes);
BENCHMARK(BM_BareSchedulerTasks)->Apply(ExecutorBenchShapes);
