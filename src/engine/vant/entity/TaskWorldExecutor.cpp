#include "engine/vant/entity/TaskWorldExecutor.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <boost/thread/executors/generic_executor_ref.hpp>
#include <boost/thread/future.hpp>

#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/Profiler.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/base/ProfilerThreadScope.h"
#include "vuz/vant/concurrent/TaskScheduler.h"

namespace Vant {

namespace {

constexpr const char* kTaskExecutorLocation = "engine/vant/entity/TaskWorldExecutor";
constexpr std::uint32_t kTaskExecutorMaxReaders = 255;

enum TaskStage : std::uint8_t {
    kTaskStageUpdate = 1,
    kTaskStageAwait = 2,
    kTaskStagePostUpdate = 3,
    kTaskStageFinished = 4,
};

const ComponentMask kTaskExecutorFullMask = ComponentMask::Full();

// Why the records cannot all run: a dependency cycle (each system waits, through dependencies and
// group membership, on one that waits on it) or a component read by more systems at once than the
// one-byte reader counts hold. Empty when they can.
std::string FindTaskGraphFault(const Vector<TaskWorldExecutor::SystemRecord>& records) {
    const std::size_t n = records.size();
    // Node 2i: record i starts its update; node 2i + 1: record i finishes.
    std::vector<std::vector<std::size_t>> edges(2 * n);
    std::vector<std::uint32_t> incoming(2 * n, 0);
    auto link = [&](std::size_t from, std::size_t to) {
        edges[from].push_back(to);
        ++incoming[to];
    };
    for (std::size_t i = 0; i < n; ++i) {
        link(2 * i, 2 * i + 1);
        for (System* dependency : records[i].dependencies)
            for (std::size_t u = 0; u < n; ++u)
                if (dependency && records[u].system == dependency)
                    link(2 * u + 1, 2 * i);
        if (System* parent = records[i].system->GetParent()) {
            for (std::size_t p = 0; p < n; ++p) {
                if (records[p].system == parent) {
                    link(2 * p, 2 * i);
                    link(2 * i + 1, 2 * p + 1);
                    break;
                }
            }
        }
    }
    std::vector<std::size_t> ready;
    for (std::size_t node = 0; node < 2 * n; ++node)
        if (incoming[node] == 0)
            ready.push_back(node);
    std::size_t done = 0;
    while (!ready.empty()) {
        const std::size_t node = ready.back();
        ready.pop_back();
        ++done;
        for (std::size_t to : edges[node])
            if (--incoming[to] == 0)
                ready.push_back(to);
    }
    if (done != 2 * n) {
        std::string text = "dependency cycle among";
        for (std::size_t i = 0; i < n; ++i)
            if (incoming[2 * i] != 0 || incoming[2 * i + 1] != 0)
                text.append(" ").append(records[i].system->GetTaskName());
        return text;
    }
    // A writer of a component holds it alone, so only systems that read it without writing it share it.
    std::uint32_t readers[ComponentMask::kBitCount] = {};
    for (const TaskWorldExecutor::SystemRecord& record : records)
        (record.readMask & ~record.writeMask).ForEach([&](std::uint32_t id) { ++readers[id]; });
    for (std::uint32_t id = 0; id < ComponentMask::kBitCount; ++id)
        if (readers[id] > kTaskExecutorMaxReaders)
            return "more than " + std::to_string(kTaskExecutorMaxReaders) + " systems read component id " +
                   std::to_string(id);
    return {};
}

} // namespace

// One system's run within one Execute; also the context its update gets.
class TaskWorldExecutor::SystemTask final : public SystemExecutionContext {
public:
    void RunJob(std::function<void()> job) override;
    void AwaitFuture(boost::future<void> future) override;

    Graph* graph = nullptr;
    std::atomic<bool> queued{false};
    Vector<SystemTask*> successors;
    const SystemRecord* record = nullptr;
    std::uint8_t stage = kTaskStageUpdate;
    std::mutex futuresLock;
    Vector<boost::future<void>> futures;
    SystemTask* parentTask = nullptr;
    Vector<SystemTask*> children;
    std::atomic<float> time{0.0f};
    std::atomic<std::int32_t> pending{0};
};

// The state of the runs: the tasks of the current Execute and the access they hold.
struct TaskWorldExecutor::Graph {
    explicit Graph(const boost::executors::generic_executor_ref& executor) : scheduler(executor) {}

    void Build(const Vector<SystemRecord>& records);
    bool TrySubmit(SystemTask& task);
    bool TrySubmitReady();
    void Run(SystemTask& task);
    void Schedule(SystemTask& task, std::uint8_t startStage, std::uint8_t newStage);
    // A job or awaited future of the task is done.
    void ReportAwaited(SystemTask& task);
    void NoteError();

    boost::executors::generic_executor_ref scheduler;
    std::mutex lock;
    std::unique_ptr<SystemTask[]> tasks;
    std::size_t taskCount = 0;
    std::uint8_t readerCounts[ComponentMask::kBitCount] = {};
    ComponentMask writeSet;
    ComponentMask readSet;
    std::condition_variable finished;
    std::atomic<std::int32_t> remaining{0};
    float dt = 0.0f;
    std::mutex errorLock;
    std::exception_ptr error;
};

void TaskWorldExecutor::Graph::Build(const Vector<SystemRecord>& records) {
    taskCount = records.size();
    tasks = std::make_unique<SystemTask[]>(taskCount);
    for (std::size_t i = 0; i < taskCount; ++i) {
        tasks[i].graph = this;
        tasks[i].record = &records[i];
    }
    for (std::size_t t = 0; t < taskCount; ++t) {
        SystemTask& task = tasks[t];
        for (System* dependency : task.record->dependencies) {
            for (std::size_t u = 0; u < taskCount; ++u) {
                if (dependency && tasks[u].record->system == dependency) {
                    tasks[u].successors.push_back(&task);
                    task.pending.fetch_add(1, std::memory_order_relaxed);
                }
            }
        }
        if (System* parent = task.record->system->GetParent()) {
            for (std::size_t p = 0; p < taskCount; ++p) {
                if (tasks[p].record->system == parent) {
                    task.parentTask = &tasks[p];
                    tasks[p].children.push_back(&task);
                    task.pending.fetch_add(1, std::memory_order_relaxed);
                    break;
                }
            }
        }
    }
    remaining.store(static_cast<std::int32_t>(taskCount), std::memory_order_release);
}

bool TaskWorldExecutor::Graph::TrySubmit(SystemTask& task) {
    {
        std::lock_guard<std::mutex> guard(lock);
        if (task.queued.load(std::memory_order_acquire) || task.pending.load(std::memory_order_acquire) != 0)
            return false;
        if (task.stage != kTaskStageAwait) {
            const bool own = task.stage == kTaskStageUpdate;
            const ComponentMask& read = own ? task.record->readMask : kTaskExecutorFullMask;
            const ComponentMask& write = own ? task.record->writeMask : kTaskExecutorFullMask;
            if (!(read & writeSet).IsEmpty() || !(write & writeSet).IsEmpty() || !(write & readSet).IsEmpty())
                return false;
            read.ForEach([&](std::uint32_t id) {
                if (readerCounts[id]++ == 0)
                    readSet.Set(id);
            });
            writeSet |= write;
        }
        task.queued.store(true, std::memory_order_release);
    }
    SystemTask* submitted = &task;
    scheduler.submit([submitted] { submitted->graph->Run(*submitted); });
    return true;
}

bool TaskWorldExecutor::Graph::TrySubmitReady() {
    bool any = false;
    for (std::size_t i = 0; i < taskCount; ++i) {
        SystemTask& task = tasks[i];
        if (!task.queued.load(std::memory_order_acquire) && task.pending.load(std::memory_order_acquire) == 0)
            any |= TrySubmit(task);
    }
    return any;
}

void TaskWorldExecutor::Graph::ReportAwaited(SystemTask& task) {
    // Once the count is down another thread may submit and finish the task, and Execute may return
    // and rebuild the tasks: the run is held open until this thread no longer touches them.
    remaining.fetch_add(1, std::memory_order_acq_rel);
    if (task.pending.fetch_sub(1, std::memory_order_acq_rel) == 1)
        TrySubmit(task);
    if (remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        std::lock_guard<std::mutex> guard(lock);
        finished.notify_all();
    }
}

void TaskWorldExecutor::Graph::NoteError() {
    std::lock_guard<std::mutex> guard(errorLock);
    if (!error)
        error = std::current_exception();
}

void TaskWorldExecutor::Graph::Run(SystemTask& task) {
    ProfilerThreadScope frame("Logic");
    System& system = *task.record->system;
    const std::uint8_t startStage = task.stage;
    std::uint8_t stage = startStage;
    if (stage == kTaskStageUpdate) {
        task.time.store(0.0f, std::memory_order_relaxed);
        const auto begin = std::chrono::steady_clock::now();
        {
            std::lock_guard<std::mutex> guard(task.futuresLock);
            task.futures.clear();
        }
        {
            ProfilerScope scope("PreUpdate");
            try {
                system.PreUpdate();
            } catch (...) {
                NoteError();
            }
        }
        {
            ProfilerScope scope("Update");
            // Reports expected from children are the children this executor holds: a count that
            // differs from the system's own would leave the task waiting for reports that never come.
            task.pending.fetch_add(static_cast<std::int32_t>(task.children.size()) + 1, std::memory_order_acq_rel);
            try {
                system.Update(dt, task);
            } catch (...) {
                NoteError();
            }
            for (SystemTask* child : task.children)
                child->pending.fetch_sub(1, std::memory_order_acq_rel);
        }
        const std::chrono::duration<float> elapsed = std::chrono::steady_clock::now() - begin;
        task.time.fetch_add(elapsed.count(), std::memory_order_relaxed);
        stage = kTaskStageAwait;
        if (task.pending.fetch_sub(1, std::memory_order_acq_rel) != 1) {
            Schedule(task, startStage, stage);
            return;
        }
    }
    if (stage == kTaskStageAwait) {
        bool playback;
        {
            ProfilerScope scope("Await");
            if (World* world = system.GetWorld())
                system.SetLastRunVersion(world->GetEcs().GetChangeVersion());
            playback = !system.GetOwnCommandBuffer().IsEmpty();
        }
        stage = kTaskStagePostUpdate;
        if (playback) {
            Schedule(task, startStage, stage);
            return;
        }
    }
    if (stage == kTaskStagePostUpdate) {
        const auto begin = std::chrono::steady_clock::now();
        {
            ProfilerScope scope("PostUpdate");
            try {
                system.PostUpdate();
            } catch (...) {
                NoteError();
            }
        }
        const std::chrono::duration<float> elapsed = std::chrono::steady_clock::now() - begin;
        for (SystemTask* child : task.children)
            task.time.fetch_add(child->time.load(std::memory_order_relaxed), std::memory_order_relaxed);
        task.time.fetch_add(elapsed.count(), std::memory_order_relaxed);
        Profiler::Plot(system.GetTaskName(), task.time.load(std::memory_order_relaxed), 0);
        stage = kTaskStageFinished;
    }
    Schedule(task, startStage, stage);
}

void TaskWorldExecutor::Graph::Schedule(SystemTask& task, std::uint8_t startStage, std::uint8_t newStage) {
    ProfilerScope scope("Schedule");
    const bool own = startStage == kTaskStageUpdate || startStage == kTaskStageAwait;
    const ComponentMask& read = own ? task.record->readMask : kTaskExecutorFullMask;
    const ComponentMask& write = own ? task.record->writeMask : kTaskExecutorFullMask;
    // A task handed back for a later stage can be taken by another thread and finish the run while
    // this one still walks the tasks; it counts as running until then, so that Execute cannot
    // return and rebuild the tasks under it.
    if (newStage != kTaskStageFinished)
        remaining.fetch_add(1, std::memory_order_acq_rel);
    {
        std::lock_guard<std::mutex> guard(lock);
        if (newStage == kTaskStagePostUpdate || newStage == kTaskStageFinished) {
            read.ForEach([&](std::uint32_t id) {
                if (--readerCounts[id] == 0)
                    readSet.Reset(id);
            });
            writeSet &= ~write;
        }
        task.stage = newStage;
        if (newStage != kTaskStageFinished)
            task.queued.store(false, std::memory_order_release);
    }
    if (newStage == kTaskStageFinished) {
        for (SystemTask* successor : task.successors)
            successor->pending.fetch_sub(1, std::memory_order_acq_rel);
        if (task.parentTask)
            task.parentTask->pending.fetch_sub(1, std::memory_order_acq_rel);
    }
    TrySubmitReady();
    if (remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // Under the lock that Execute tests `remaining` with, so the signal cannot fall between its
        // test and its wait.
        std::lock_guard<std::mutex> guard(lock);
        finished.notify_all();
    }
}

void TaskWorldExecutor::SystemTask::RunJob(std::function<void()> job) {
    pending.fetch_add(1, std::memory_order_acq_rel);
    SystemTask* task = this;
    graph->scheduler.submit([task, job = std::move(job)] {
        ProfilerThreadScope frame("Logic");
        const auto begin = std::chrono::steady_clock::now();
        try {
            job();
        } catch (...) {
            task->graph->NoteError();
        }
        const std::chrono::duration<float> elapsed = std::chrono::steady_clock::now() - begin;
        task->time.fetch_add(elapsed.count(), std::memory_order_relaxed);
        task->graph->ReportAwaited(*task);
    });
}

void TaskWorldExecutor::SystemTask::AwaitFuture(boost::future<void> future) {
    pending.fetch_add(1, std::memory_order_acq_rel);
    SystemTask* task = this;
    boost::future<void> continuation = future.then(GetInlineExecutor(), [task](boost::future<void>) {
        ProfilerThreadScope frame("Logic");
        task->graph->ReportAwaited(*task);
    });
    std::lock_guard<std::mutex> guard(futuresLock);
    futures.push_back(std::move(continuation));
}

TaskWorldExecutor::TaskWorldExecutor()
    : TaskWorldExecutor(
          static_cast<const boost::executors::generic_executor_ref&>(TaskScheduler::GetDefaultExecutor())) {}

TaskWorldExecutor::TaskWorldExecutor(const boost::executors::generic_executor_ref& scheduler)
    : m_graph(std::make_unique<Graph>(scheduler)) {}

TaskWorldExecutor::~TaskWorldExecutor() = default;

void TaskWorldExecutor::AddRecord(System* system, Vector<System*> dependencies) {
    m_records.push_back(SystemRecord{system, std::move(dependencies), system->GetReadMask(), system->GetWriteMask()});
    const std::string fault = FindTaskGraphFault(m_records);
    if (!fault.empty()) {
        m_records.pop_back();
        const std::string text = std::string("TaskWorldExecutor: ") + system->GetTaskName() + " not added: " + fault;
        Log(text.c_str(), kTaskExecutorLocation);
        return;
    }
    m_lastAdded = system;
}

void TaskWorldExecutor::AddSystem(System* system) {
    Vector<System*> dependencies;
    if (m_lastAdded)
        dependencies.push_back(m_lastAdded);
    AddRecord(system, std::move(dependencies));
}

void TaskWorldExecutor::AddSystemWithDependencies(System* system, Vector<System*> dependencies) {
    AddRecord(system, std::move(dependencies));
}

void TaskWorldExecutor::Execute(float dt) {
    ProfilerScope scope("TaskWorldExecutor::Execute");
    Graph& graph = *m_graph;
    // Group links may have changed since the systems were added.
    bool relinked = m_checkedParents.size() != m_records.size();
    for (std::size_t i = 0; i < m_records.size() && !relinked; ++i)
        relinked = m_checkedParents[i] != m_records[i].system->GetParent();
    if (relinked) {
        const std::string fault = FindTaskGraphFault(m_records);
        if (!fault.empty()) {
            const std::string text = "TaskWorldExecutor: nothing run: " + fault;
            Log(text.c_str(), kTaskExecutorLocation);
            return;
        }
        m_checkedParents.clear();
        for (const SystemRecord& record : m_records)
            m_checkedParents.push_back(record.system->GetParent());
    }
    graph.error = nullptr;
    graph.Build(m_records);
    for (const SystemRecord& record : m_records)
        record.system->Start();
    graph.dt = dt;
    graph.TrySubmitReady();
    {
        std::unique_lock<std::mutex> guard(graph.lock);
        graph.finished.wait(guard, [&] { return graph.remaining.load(std::memory_order_acquire) == 0; });
    }
    if (graph.error)
        std::rethrow_exception(std::exchange(graph.error, nullptr));
}

} // namespace Vant
