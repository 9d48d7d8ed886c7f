#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/thread/executors/generic_executor_ref.hpp>
#include <boost/thread/future.hpp>

#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/GroupSystem.h"
#include "engine/vant/entity/InOrderWorldExecutor.h"
#include "engine/vant/entity/LambdaSystem.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/TaskWorldExecutor.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/base/Profiler.h"
#include "vuz/vant/base/ProfilerPlugin.h"
#include "vuz/vant/concurrent/priority_executor_adapter.h"
#include "vuz/vant/concurrent/priority_thread_pool.h"

namespace WorldExecutorTest {

using Vant::ComponentMask;
using Vant::Entity;
using Vant::System;
using Vant::World;

// How long a test waits for something that a correct executor makes happen at once; reaching it is
// a failure (a hang), never a measurement.
constexpr auto kHangLimit = std::chrono::seconds(30);

// A scheduler whose work waits in a queue until the test runs it, one item at a time, on the test's
// thread. What is queued at a given moment is what the executor found ready and free to run.
class ManualScheduler {
public:
    void submit(boost::executors::work&& work) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_queue.push_back(std::move(work));
        m_changed.notify_all();
    }
    void close() {}
    bool closed() { return false; }
    bool try_executing_one() { return false; }

    std::size_t Queued() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_queue.size();
    }
    // Waits for at least `count` queued items.
    bool WaitQueued(std::size_t count) {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, kHangLimit, [&] { return m_queue.size() >= count; });
    }
    // Runs the oldest item.
    void RunOne() {
        boost::executors::work work;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            ASSERT_FALSE(m_queue.empty());
            work = std::move(m_queue.front());
            m_queue.pop_front();
        }
        work();
    }
    // Runs items until `done` is set, waiting for more while it is not.
    bool RunUntil(const std::atomic<bool>& done) {
        for (;;) {
            boost::executors::work work;
            {
                std::unique_lock<std::mutex> guard(m_lock);
                if (!m_changed.wait_for(guard, kHangLimit, [&] { return !m_queue.empty() || done.load(); }))
                    return false;
                if (m_queue.empty())
                    return true;
                work = std::move(m_queue.front());
                m_queue.pop_front();
            }
            work();
        }
    }
    void Wake() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_changed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<boost::executors::work> m_queue;
};

// The log of what the systems did, in order.
struct Journal {
    void Note(std::string line) {
        std::lock_guard<std::mutex> guard(lock);
        lines.push_back(std::move(line));
    }
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> guard(lock);
        return std::exchange(lines, {});
    }
    std::mutex lock;
    std::vector<std::string> lines;
};

// A system with chosen access; its update notes itself and runs `body`.
class Probe : public System {
public:
    Probe(const char* name, Journal* journal, ComponentMask read, ComponentMask write)
        : m_name(name), m_journal(journal) {
        m_readMask = read;
        m_writeMask = write;
    }
    Probe(const char* name, Journal* journal) : m_name(name), m_journal(journal) {} // all-ones access
    const char* GetTypeName() const override { return m_name; }
    Vant::TypeHash GetTypeHash() const override { return Vant::MakeTypeHash(m_name); }
    void OnStart() override { ++starts; }
    void Update(float dt, Vant::SystemExecutionContext& context) override {
        lastDt = dt;
        m_journal->Note(std::string(m_name));
        if (body)
            body(context);
    }
    void PostUpdate() override {
        System::PostUpdate();
        if (notePostUpdate)
            m_journal->Note(std::string(m_name) + " post");
    }
    std::function<void(Vant::SystemExecutionContext&)> body;
    bool notePostUpdate = false;
    int starts = 0;
    float lastDt = 0.0f;

private:
    const char* m_name;
    Journal* m_journal;
};

class NotingGroup : public Vant::GroupSystem {
public:
    explicit NotingGroup(Journal* journal) : m_journal(journal) {}
    VANT_SELF_AWARE_TYPE(NotingGroup)
    void Update(float, Vant::SystemExecutionContext&) override { m_journal->Note("group"); }
    void PostUpdate() override { m_journal->Note("group post"); }

private:
    Journal* m_journal;
};

ComponentMask Ids(std::initializer_list<std::uint32_t> ids) {
    ComponentMask mask;
    for (std::uint32_t id : ids)
        mask.Set(id);
    return mask;
}

// A task executor on a manual scheduler, executed on a thread of its own, with a gate: a system
// added last that everything else waits for. Once the gate's run is queued the executing thread has
// submitted all it will, so running the gate leaves in the queue exactly the tasks the executor
// released together.
class GatedRun {
public:
    GatedRun() : executor(boost::executors::generic_executor_ref(scheduler)), gate("gate", &journal, {}, {}) {}
    ~GatedRun() {
        if (m_thread.joinable()) {
            m_done = true;
            scheduler.Wake();
            m_thread.join();
        }
    }
    void Add(System& system) { executor.AddSystemWithDependencies(&system, Gate()); }
    Vant::Vector<System*> Gate() {
        Vant::Vector<System*> list;
        list.push_back(&gate);
        return list;
    }
    // Starts Execute and runs the gate; returns the number of tasks then queued.
    std::size_t OpenGate(float dt = 0.5f) {
        executor.AddSystemWithDependencies(&gate, {});
        m_thread = std::thread([this, dt] {
            try {
                executor.Execute(dt);
            } catch (const std::exception& e) {
                m_error = e.what();
            }
            m_done = true;
            scheduler.Wake();
        });
        EXPECT_TRUE(scheduler.WaitQueued(1));
        scheduler.RunOne();
        journal.Take(); // the gate's line
        return scheduler.Queued();
    }
    // Runs everything left; true when Execute returned.
    bool Finish() {
        const bool finished = scheduler.RunUntil(m_done);
        if (finished)
            m_thread.join();
        return finished;
    }
    const std::string& Error() const { return m_error; }

    ManualScheduler scheduler;
    Journal journal;
    Vant::TaskWorldExecutor executor;
    Probe gate;

private:
    std::thread m_thread;
    std::atomic<bool> m_done{false};
    std::string m_error;
};

// Two systems released together by the gate: both queued when their access may be shared, one when
// it may not.
TEST(TaskWorldExecutor, ConflictTable) {
    const ComponentMask none;
    struct Side {
        bool group;
        bool allOnes;
        ComponentMask read;
        ComponentMask write;
    };
    struct Case {
        const char* name;
        Side a;
        Side b;
        std::size_t together;
    };
    const Case cases[] = {
        {"read/read", {false, false, Ids({1}), none}, {false, false, Ids({1}), none}, 2},
        {"read/other write", {false, false, Ids({1}), none}, {false, false, none, Ids({2})}, 2},
        {"read/write", {false, false, Ids({1}), none}, {false, false, none, Ids({1})}, 1},
        {"write/read", {false, false, none, Ids({1})}, {false, false, Ids({1}), none}, 1},
        {"write/write", {false, false, none, Ids({200})}, {false, false, none, Ids({200})}, 1},
        {"read-write/other read", {false, false, Ids({3}), Ids({3})}, {false, false, Ids({4}), none}, 2},
        {"all-ones/read", {false, true, none, none}, {false, false, Ids({7}), none}, 1},
        {"all-ones/nothing declared", {false, true, none, none}, {false, false, none, none}, 2},
        {"all-ones/all-ones", {false, true, none, none}, {false, true, none, none}, 1},
        {"group/all-ones", {true, false, none, none}, {false, true, none, none}, 2},
        {"group/write", {true, false, none, none}, {false, false, none, Ids({1})}, 2},
    };
    for (const Case& c : cases) {
        GatedRun run;
        auto make = [&run](const Side& side, const char* name) -> Vant::UniquePtr<System> {
            if (side.group)
                return Vant::MakeUnique<NotingGroup>(Vant::GetAllocatorCore(), &run.journal);
            if (side.allOnes)
                return Vant::MakeUnique<Probe>(Vant::GetAllocatorCore(), name, &run.journal);
            return Vant::MakeUnique<Probe>(Vant::GetAllocatorCore(), name, &run.journal, side.read, side.write);
        };
        Vant::UniquePtr<System> a = make(c.a, "a");
        Vant::UniquePtr<System> b = make(c.b, "b");
        run.Add(*a);
        run.Add(*b);
        EXPECT_EQ(run.OpenGate(), c.together) << c.name;
        ASSERT_TRUE(run.Finish()) << c.name;
        std::size_t updates = 0;
        for (const std::string& line : run.journal.Take())
            updates += line.find(" post") == std::string::npos;
        EXPECT_EQ(updates, 2u) << c.name; // each ran once
    }
}

TEST(TaskWorldExecutor, AddSystemOrdersAfterThePreviousOneWhateverTheMasks) {
    GatedRun run;
    Probe first("first", &run.journal, Ids({1}), {});
    Probe second("second", &run.journal, Ids({2}), {});
    run.Add(first);
    run.executor.AddSystem(&second);
    ASSERT_EQ(run.executor.GetRecords()[1].dependencies.size(), 1u);
    EXPECT_EQ(run.executor.GetRecords()[1].dependencies[0], &first);
    EXPECT_EQ(run.OpenGate(), 1u);
    run.scheduler.RunOne();
    EXPECT_EQ(run.journal.Take(), std::vector<std::string>{"first"});
    EXPECT_EQ(run.scheduler.Queued(), 1u);
    ASSERT_TRUE(run.Finish());
    EXPECT_EQ(run.journal.Take(), std::vector<std::string>{"second"});
}

// A system whose own buffer holds commands after its update gives its access up, and plays them
// back only when nothing else holds any access; meanwhile no access-declaring task starts.
TEST(TaskWorldExecutor, PlaybackWaitsForExclusiveAccessAndHoldsEveryoneElseOff) {
    World world;
    const Entity doomed = world.CreateEntity();
    GatedRun run;
    Probe recorder("recorder", &run.journal, {}, Ids({1}));
    Probe reader("reader", &run.journal, Ids({2}), {});
    Probe later("later", &run.journal, Ids({3}), {});
    for (Probe* probe : {&recorder, &reader, &later}) {
        probe->SetWorld(&world);
        probe->GetOwnCommandBuffer().SetWorld(&world);
    }
    std::uint32_t versionAfterUpdate = 0;
    recorder.body = [&](Vant::SystemExecutionContext&) {
        recorder.GetCommandBuffer().DestroyEntity(doomed);
        versionAfterUpdate = world.GetEcs().GetChangeVersion();
    };
    run.Add(recorder);
    run.Add(reader);
    Vant::Vector<System*> afterReader;
    afterReader.push_back(&reader);
    run.executor.AddSystemWithDependencies(&later, afterReader);

    EXPECT_EQ(run.OpenGate(), 2u); // recorder and reader
    run.scheduler.RunOne();        // recorder's update: its playback must wait for the reader
    EXPECT_EQ(run.scheduler.Queued(), 1u);
    EXPECT_TRUE(world.IsAlive(doomed));
    EXPECT_EQ(recorder.GetLastRunVersion(), versionAfterUpdate);

    run.scheduler.RunOne(); // reader: frees its access and releases `later`, but the playback goes first
    EXPECT_EQ(run.scheduler.Queued(), 1u);
    EXPECT_EQ(run.journal.Take(), (std::vector<std::string>{"recorder", "reader"}));
    const std::uint32_t beforePlayback = world.GetEcs().GetChangeVersion();
    run.scheduler.RunOne();
    EXPECT_FALSE(world.IsAlive(doomed));
    EXPECT_EQ(world.GetEcs().GetChangeVersion(), beforePlayback + 1);
    EXPECT_EQ(recorder.GetLastRunVersion(), versionAfterUpdate); // taken before the playback's raise
    EXPECT_EQ(run.scheduler.Queued(), 1u);                       // now `later`
    ASSERT_TRUE(run.Finish());
    EXPECT_EQ(run.journal.Take(), std::vector<std::string>{"later"});
}

// A group's update comes first, then its sub-systems one after another; the group finishes last.
TEST(TaskWorldExecutor, GroupChildrenRunInOrderAndTheGroupFinishesAfterThem) {
    World world;
    Journal journal;
    auto group = Vant::MakeShared<NotingGroup>(Vant::GetAllocatorCore(), &journal);
    ASSERT_TRUE(world.AddSystem(group));
    for (const char* name : {"a", "b", "c"})
        group->AddSubSystem(Vant::MakeUnique<Vant::LambdaSystem>(Vant::GetAllocatorCore(), name,
                                                                 [&journal, name](float) { journal.Note(name); }));
    GatedRun run;
    group->ScheduleTasks(run.executor, run.Gate());
    EXPECT_EQ(run.OpenGate(), 1u); // the group; "a" waits for its update
    std::vector<std::size_t> queued;
    for (int step = 0; step < 5; ++step) {
        run.scheduler.RunOne();
        queued.push_back(run.scheduler.Queued());
    }
    EXPECT_EQ(queued, (std::vector<std::size_t>{1, 1, 1, 1, 0}));
    ASSERT_TRUE(run.Finish());
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"group", "a", "b", "c", "group post"}));

    // A group added alone waits for no reports from sub-systems this executor does not hold.
    GatedRun alone;
    alone.Add(*group);
    EXPECT_EQ(alone.OpenGate(), 1u);
    ASSERT_TRUE(alone.Finish());
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"group", "group post"}));
}

// Jobs and awaited futures keep the task, and the access it holds, open until they are done.
TEST(TaskWorldExecutor, JobsAndFuturesKeepTheTaskOpen) {
    GatedRun run;
    Probe worker("worker", &run.journal, {}, Ids({5}));
    Probe blocked("blocked", &run.journal, Ids({5}), {});
    boost::promise<void> promise;
    boost::future<void> future = promise.get_future();
    worker.notePostUpdate = true;
    worker.body = [&](Vant::SystemExecutionContext& context) {
        context.RunJob([&] { run.journal.Note("job 1"); });
        context.RunJob([&] { run.journal.Note("job 2"); });
        context.AwaitFuture(std::move(future));
    };
    run.Add(worker);
    run.executor.AddSystemWithDependencies(&blocked, run.Gate());

    EXPECT_EQ(run.OpenGate(), 1u); // blocked conflicts with worker
    run.scheduler.RunOne();        // the update: two jobs queued, the future outstanding
    EXPECT_EQ(run.scheduler.Queued(), 2u);
    run.scheduler.RunOne();
    run.scheduler.RunOne();
    EXPECT_EQ(run.scheduler.Queued(), 0u); // still awaiting the future, still holding component 5
    EXPECT_EQ(run.journal.Take(), (std::vector<std::string>{"worker", "job 1", "job 2"}));
    promise.set_exception(std::runtime_error("ignored by the task executor"));
    EXPECT_EQ(run.scheduler.Queued(), 1u); // the worker's await stage
    run.scheduler.RunOne();
    EXPECT_EQ(run.journal.Take(), std::vector<std::string>{"worker post"});
    ASSERT_TRUE(run.Finish());
    EXPECT_EQ(run.journal.Take(), std::vector<std::string>{"blocked"});
    EXPECT_EQ(run.Error(), "");
}

// Keeps the marks made on one thread.
class ExecutorTracePlugin : public Vant::ProfilerPlugin {
public:
    void BeginFrame(const char* f) override { Record(std::string("frame ") + f); }
    void EndFrame(const char* f) override { Record(std::string("end frame ") + f); }
    void BeginThreadFrame(const char* f) override { Record(std::string("thread ") + f); }
    void EndThreadFrame(const char* f) override { Record(std::string("end thread ") + f); }
    void BeginScope(const char* n, std::uint32_t) override { Record(n); }
    void EndScope(const char* n) override { Record(std::string("end ") + n); }
    void Plot(const char* n, float v, std::uint32_t) override {
        if (Record(std::string("plot ") + n))
            plotted = v;
    }
    bool Record(std::string mark) {
        if (std::this_thread::get_id() != watched.load())
            return false;
        marks.push_back(std::move(mark));
        return true;
    }
    std::atomic<std::thread::id> watched;
    std::vector<std::string> marks;
    float plotted = 0.0f;
};

// The marks of a task's runs, and its plotted time, which counts the time of its jobs.
TEST(TaskWorldExecutor, StagesAreMarkedAndTheJobsTimeIsPlotted) {
    // Registered once per process and never destroyed: the list holds plug-ins for the program's life.
    static ExecutorTracePlugin* trace = [] {
        auto* plugin = new ExecutorTracePlugin;
        Vant::Profiler::AddPlugin(plugin);
        return plugin;
    }();
    GatedRun run;
    Probe worker("worker", &run.journal, {}, Ids({1}));
    constexpr auto kJobLength = std::chrono::milliseconds(5);
    worker.body = [&](Vant::SystemExecutionContext& context) {
        context.RunJob([&] {
            const auto until = std::chrono::steady_clock::now() + kJobLength;
            while (std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
        });
    };
    run.Add(worker);
    run.OpenGate();
    trace->marks.clear();
    trace->watched = std::this_thread::get_id();
    for (int i = 0; i < 3; ++i) // update, job, await and post-update
        run.scheduler.RunOne();
    trace->watched = std::thread::id();
    ASSERT_TRUE(run.Finish());
    const std::vector<std::string> expected = {
        "thread Logic", "PreUpdate",    "end PreUpdate",    "Update",          "end Update",
        "Schedule",     "end Schedule", "end thread Logic", "thread Logic",    "end thread Logic",
        "thread Logic", "Await",        "end Await",        "PostUpdate",      "end PostUpdate",
        "plot worker",  "Schedule",     "end Schedule",     "end thread Logic"};
    EXPECT_EQ(trace->marks, expected);
    EXPECT_GE(trace->plotted, std::chrono::duration<float>(kJobLength).count());
}

TEST(TaskWorldExecutor, StartsEachSystemOnceAndPassesDt) {
    Journal journal;
    ManualScheduler scheduler;
    Vant::TaskWorldExecutor executor{boost::executors::generic_executor_ref(scheduler)};
    std::atomic<bool> done{false};
    std::thread empty([&] {
        executor.Execute(0.1f); // no systems: returns at once
        done = true;
        scheduler.Wake();
    });
    ASSERT_TRUE(scheduler.RunUntil(done));
    empty.join();

    Probe a("a", &journal, Ids({1}), {});
    Probe b("b", &journal, Ids({1}), {});
    executor.AddSystemWithDependencies(&a, {});
    executor.AddSystemWithDependencies(&b, {});
    for (float dt : {0.25f, 0.5f}) {
        done = false;
        std::thread step([&] {
            executor.Execute(dt);
            done = true;
            scheduler.Wake();
        });
        ASSERT_TRUE(scheduler.RunUntil(done));
        step.join();
        EXPECT_EQ(a.lastDt, dt);
        EXPECT_EQ(b.lastDt, dt);
    }
    EXPECT_EQ(a.starts, 1);
    EXPECT_EQ(b.starts, 1);
    EXPECT_EQ(journal.Take().size(), 4u);
}

// A throwing update does not leave the step hanging: the others run and Execute passes it on.
TEST(TaskWorldExecutor, AnUpdateThatThrowsIsPassedOnOnceTheStepIsOver) {
    GatedRun run;
    Probe thrower("thrower", &run.journal, {}, Ids({1}));
    Probe next("next", &run.journal, Ids({1}), {});
    thrower.body = [](Vant::SystemExecutionContext&) { throw std::runtime_error("broken update"); };
    run.Add(thrower);
    run.executor.AddSystem(&next);
    run.OpenGate();
    ASSERT_TRUE(run.Finish());
    EXPECT_EQ(run.Error(), "broken update");
    EXPECT_EQ(run.journal.Take(), (std::vector<std::string>{"thrower", "next"}));
}

TEST(TaskWorldExecutor, CyclesAndTooManyReadersAreRefusedWithAMessage) {
    Journal journal;
    ManualScheduler scheduler;
    Vant::TaskWorldExecutor executor{boost::executors::generic_executor_ref(scheduler)};
    Probe a("a", &journal, Ids({1}), {});
    Probe b("b", &journal, Ids({1}), {});
    Vant::Vector<System*> onB, onA;
    onB.push_back(&b);
    onA.push_back(&a);
    executor.AddSystemWithDependencies(&a, onB); // b is not held yet: orders nothing for now
    ::testing::internal::CaptureStdout();
    executor.AddSystemWithDependencies(&b, onA);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("b not added: dependency cycle among a b"), std::string::npos) << out;
    ASSERT_EQ(executor.GetRecords().size(), 1u);

    // A group that waits for its own sub-system.
    Vant::GroupSystem group;
    Vant::Vector<System*> none;
    Vant::UniquePtr<System> owned = Vant::MakeUnique<Probe>(Vant::GetAllocatorCore(), "child", &journal);
    System* child = group.AddSubSystem(std::move(owned));
    Vant::Vector<System*> onChild;
    onChild.push_back(child);
    executor.AddSystem(child);
    ::testing::internal::CaptureStdout();
    executor.AddSystemWithDependencies(&group, onChild);
    out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("GroupSystem not added: dependency cycle"), std::string::npos) << out;
    EXPECT_EQ(executor.GetRecords().size(), 2u);

    // 255 systems may share a component for reading; a 256th may not.
    Vant::TaskWorldExecutor readers{boost::executors::generic_executor_ref(scheduler)};
    std::vector<std::unique_ptr<Probe>> probes;
    for (int i = 0; i < 256; ++i)
        probes.push_back(
            std::make_unique<Probe>("reader", &journal, Ids({9}), Ids({static_cast<std::uint32_t>(i % 8)})));
    for (int i = 0; i < 255; ++i)
        readers.AddSystemWithDependencies(probes[static_cast<std::size_t>(i)].get(), {});
    ::testing::internal::CaptureStdout();
    readers.AddSystemWithDependencies(probes[255].get(), {});
    out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("more than 255 systems read component id 9"), std::string::npos) << out;
    EXPECT_EQ(readers.GetRecords().size(), 255u);
}

// On real worker threads: readers of one component do run side by side (each waits, within the
// limit, for the other to be inside its update too), and systems with conflicting access never do.
TEST(TaskWorldExecutor, OnRealWorkersSharedReadsOverlapAndConflictsNeverDo) {
    boost::executors::priority_thread_pool pool(4, "TaskScheduler");
    boost::priority_executor_adapter adapter(&pool, 2);
    Vant::TaskWorldExecutor executor{boost::executors::generic_executor_ref(adapter)};
    Journal journal;

    std::mutex lock;
    std::condition_variable met;
    int inside = 0;
    bool overlapped = true;
    auto rendezvous = [&](Vant::SystemExecutionContext&) {
        std::unique_lock<std::mutex> guard(lock);
        ++inside;
        met.notify_all();
        if (!met.wait_for(guard, kHangLimit, [&] { return inside >= 2; }))
            overlapped = false;
    };
    Probe first("first", &journal, Ids({1}), {});
    Probe second("second", &journal, Ids({1}), {});
    first.body = rendezvous;
    second.body = rendezvous;
    executor.AddSystemWithDependencies(&first, {});
    executor.AddSystemWithDependencies(&second, {});

    // Writers and readers of components 10 to 13 check that nobody holding a conflicting access is
    // inside an update when they enter.
    std::atomic<int> writers[4] = {};
    std::atomic<int> readersIn[4] = {};
    std::atomic<int> violations{0};
    std::vector<std::unique_ptr<Probe>> probes;
    for (int i = 0; i < 24; ++i) {
        const std::uint32_t id = static_cast<std::uint32_t>(i % 4);
        const bool writes = i % 3 == 0;
        auto probe = writes ? std::make_unique<Probe>("writer", &journal, ComponentMask(), Ids({10 + id}))
                            : std::make_unique<Probe>("reader", &journal, Ids({10 + id}), ComponentMask());
        probe->body = [&, id, writes](Vant::SystemExecutionContext&) {
            if (writes) {
                if (writers[id].fetch_add(1) != 0 || readersIn[id].load() != 0)
                    ++violations;
                std::this_thread::yield();
                writers[id].fetch_sub(1);
            } else {
                readersIn[id].fetch_add(1);
                if (writers[id].load() != 0)
                    ++violations;
                std::this_thread::yield();
                readersIn[id].fetch_sub(1);
            }
        };
        executor.AddSystemWithDependencies(probe.get(), {});
        probes.push_back(std::move(probe));
    }
    for (int step = 0; step < 20; ++step) {
        inside = 0;
        executor.Execute(0.1f);
        EXPECT_TRUE(overlapped) << step;
    }
    EXPECT_EQ(violations.load(), 0);
    EXPECT_EQ(journal.Take().size(), 20u * 26u);
}

TEST(InOrderWorldExecutor, RunsEachStepInOrderAndDropsDependencyLists) {
    World world;
    Journal journal;
    Probe a("a", &journal);
    Probe b("b", &journal);
    for (Probe* probe : {&a, &b}) {
        probe->SetWorld(&world);
        probe->GetOwnCommandBuffer().SetWorld(&world);
        probe->notePostUpdate = true;
    }
    const Entity doomed = world.CreateEntity();
    std::uint32_t versionInUpdate = 0;
    b.body = [&](Vant::SystemExecutionContext& context) {
        bool ran = false;
        context.RunJob([&] { ran = true; });
        EXPECT_TRUE(ran); // at once
        b.GetCommandBuffer().DestroyEntity(doomed);
        versionInUpdate = world.GetEcs().GetChangeVersion();
    };
    Vant::InOrderWorldExecutor executor;
    Vant::Vector<System*> onB;
    onB.push_back(&b);
    executor.AddSystemWithDependencies(&a, onB);
    executor.AddSystem(&b);
    executor.Execute(0.5f);
    executor.Execute(0.5f);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"a", "a post", "b", "b post", "a", "a post", "b", "b post"}));
    EXPECT_EQ(a.starts, 1);
    EXPECT_FALSE(world.IsAlive(doomed));
    EXPECT_EQ(b.GetLastRunVersion(), versionInUpdate);
    EXPECT_EQ(b.lastDt, 0.5f);
}

TEST(InOrderWorldExecutor, AwaitFutureWaitsAndRethrows) {
    Vant::InOrderWorldExecutor::ImmediateExecutionContext context;
    boost::promise<void> failed;
    failed.set_exception(std::runtime_error("load failed"));
    EXPECT_THROW(context.AwaitFuture(failed.get_future()), std::runtime_error);
    EXPECT_THROW(context.AwaitFuture(boost::future<void>()), boost::future_uninitialized);
    boost::promise<void> ready;
    ready.set_value();
    EXPECT_NO_THROW(context.AwaitFuture(ready.get_future()));
}

// A system that names tasks further down moves behind the last of them; names that are missing or
// form a cycle end the reordering with a message instead of looping.
TEST(InOrderWorldExecutor, ReorderingTable) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> dependencies; // per system s0..s5
        std::vector<std::string> order;
        const char* message;
    };
    const Case cases[] = {
        {"behind the last named", {{}, {"s3", "s5"}, {}, {}, {}, {}}, {"s0", "s5", "s2", "s3", "s4", "s1"}, nullptr},
        {"already behind", {{}, {}, {}, {}, {"s0", "s2"}, {}}, {"s0", "s1", "s2", "s3", "s4", "s5"}, nullptr},
        {"chain", {{"s1"}, {"s2"}, {}, {}, {}, {}}, {"s2", "s1", "s0", "s3", "s4", "s5"}, nullptr},
        {"one name missing",
         {{}, {"s3", "elsewhere"}, {}, {}, {}, {}},
         {"s0", "s3", "s2", "s1", "s4", "s5"},
         "s1 depends on a task this executor does not hold"},
        {"cycle", {{"s1"}, {"s0"}, {}, {}, {}, {}}, {}, "dependency cycle through"},
    };
    for (const Case& c : cases) {
        Journal journal;
        std::vector<std::unique_ptr<Probe>> probes;
        static const char* const kNames[] = {"s0", "s1", "s2", "s3", "s4", "s5"};
        Vant::InOrderWorldExecutor executor;
        for (std::size_t i = 0; i < 6; ++i) {
            probes.push_back(std::make_unique<Probe>(kNames[i], &journal));
            for (const std::string& name : c.dependencies[i])
                probes.back()->AddDependency(name.data(), name.size());
            executor.AddSystem(probes.back().get());
        }
        ::testing::internal::CaptureStdout();
        executor.Execute(0.1f);
        const std::string out = ::testing::internal::GetCapturedStdout();
        std::vector<std::string> ran = journal.Take();
        if (!c.order.empty()) {
            EXPECT_EQ(ran, c.order) << c.name;
        }
        EXPECT_EQ(ran.size(), 6u) << c.name;
        if (c.message)
            EXPECT_NE(out.find(c.message), std::string::npos) << c.name << ": " << out;
        else
            EXPECT_EQ(out, "") << c.name;
        // Reported once, and the order is stable from the first step on.
        ::testing::internal::CaptureStdout();
        executor.Execute(0.1f);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.name;
        if (!c.order.empty()) {
            EXPECT_EQ(journal.Take(), c.order) << c.name;
        }
    }
}

} // namespace WorldExecutorTest
