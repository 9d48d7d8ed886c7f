#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <boost/exception/get_error_info.hpp>
#include <boost/exception/info.hpp>
#include <boost/thread/executors/generic_executor_ref.hpp>
#include <boost/thread/future.hpp>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/concurrent/AsyncParallelFor.h"
#include "vuz/vant/concurrent/CpuCoreCount.h"
#include "vuz/vant/concurrent/TaskScheduler.h"
#include "vuz/vant/concurrent/ThreadHelpers.h"
#include "vuz/vant/concurrent/priority_executor_adapter.h"
#include "vuz/vant/concurrent/priority_thread_pool.h"

namespace {

using Pool = boost::executors::priority_thread_pool;

// Occupies one worker until released.
class Blocker {
public:
    void Submit(Pool& pool) {
        // The task holds its own references: it may still be returning when the blocker is gone.
        auto started = std::make_shared<std::promise<void>>();
        std::future<void> startedFuture = started->get_future();
        pool.submit(3, [started, release = m_release] {
            started->set_value();
            release.get();
        });
        startedFuture.wait();
    }
    void Release() { m_releasePromise.set_value(); }

private:
    std::promise<void> m_releasePromise;
    std::shared_future<void> m_release = m_releasePromise.get_future().share();
};

TEST(PriorityThreadPool, BusyWorkersTakeHigherPrioritiesFirst) {
    Pool pool(2, "TaskScheduler");
    Blocker first, second;
    first.Submit(pool);
    second.Submit(pool);

    std::mutex lock;
    std::vector<int> order;
    for (int priority : {0, 3, 1, 2, 1}) {
        pool.submit(priority, [&, priority] {
            std::lock_guard<std::mutex> guard(lock);
            order.push_back(priority);
        });
    }
    // One worker frees up; it drains the queue alone in priority order.
    first.Release();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (order.size() == 5)
                break;
        }
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the free worker never drained the queue";
        std::this_thread::yield();
    }
    second.Release();
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 1, 0}));
}

TEST(PriorityThreadPool, ClosingOneExecutorClosesAllAndLaterSubmitsThrow) {
    Pool pool(1, "TaskScheduler");
    boost::priority_executor_adapter adapters[4] = {{&pool, 0}, {&pool, 1}, {&pool, 2}, {&pool, 3}};
    boost::executors::generic_executor_ref executors[4] = {adapters[0], adapters[1], adapters[2], adapters[3]};
    for (auto& executor : executors)
        EXPECT_FALSE(executor.closed());
    executors[0].close();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(executors[i].closed()) << i;
        try {
            executors[i].submit([] {});
            ADD_FAILURE() << "submit after close must throw";
        } catch (const boost::sync_queue_is_closed& e) {
            const char* const* file = boost::get_error_info<boost::throw_file>(e);
            const int* line = boost::get_error_info<boost::throw_line>(e);
            ASSERT_TRUE(file && line);
            EXPECT_STREQ(*file, "vuz/vant/concurrent/detail/std_sync_queue_base");
            EXPECT_EQ(*line, 172);
        }
    }
}

TEST(PriorityThreadPool, QueuedWorkStillRunsAfterClose) {
    std::atomic<int> ran{0};
    {
        Pool pool(1, "TaskScheduler");
        Blocker blocker;
        blocker.Submit(pool);
        for (int i = 0; i < 100; ++i)
            pool.submit(i % 4, [&ran] { ++ran; });
        pool.close();
        EXPECT_EQ(ran.load(), 0);
        blocker.Release();
    } // the destructor joins once the queue is drained
    EXPECT_EQ(ran.load(), 100);
}

TEST(PriorityThreadPool, WithoutThreadsWorkRunsOnlyThroughTryExecutingOne) {
    Pool pool(0, "TaskScheduler");
    std::vector<int> order;
    pool.submit(1, [&] { order.push_back(1); });
    pool.submit(2, [&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(pool.try_executing_one());
    EXPECT_TRUE(pool.try_executing_one());
    EXPECT_FALSE(pool.try_executing_one());
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST(PriorityThreadPool, ManyProducersLoseNothing) {
    std::atomic<int> ran{0};
    {
        Pool pool(3, "TaskScheduler");
        std::vector<std::thread> producers;
        for (int p = 0; p < 4; ++p)
            producers.emplace_back([&pool, &ran, p] {
                for (int i = 0; i < 2000; ++i)
                    pool.submit((i + p) % 4, [&ran] { ++ran; });
            });
        for (auto& producer : producers)
            producer.join();
    }
    EXPECT_EQ(ran.load(), 8000);
}

void ThrowFromWorker(bool standard) {
    dup2(2, 1); // the log writes to standard output; the death test reads standard error
    Pool pool(1, "TaskScheduler");
    if (standard)
        pool.submit(2, [] { throw std::runtime_error("task went wrong"); });
    else
        pool.submit(2, [] { throw 42; });
    pool.close();
    for (;;)
        pause();
}

TEST(PriorityThreadPoolDeathTest, EscapingExceptionEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ThrowFromWorker(true), "VANT_ABORT\\( task went wrong \\)");
    EXPECT_DEATH(ThrowFromWorker(false), "VANT_ABORT\\( ERROR: unhandled exception! \\)");
}

// The process-wide scheduler is made once per process.
void EnsureScheduler() {
    static const bool created = [] {
        Vant::TaskScheduler::Create(2);
        return true;
    }();
    (void)created;
}

TEST(TaskSchedulerDeathTest, ExecutorBeforeCreateIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            dup2(2, 1);
            Vant::TaskScheduler::GetDefaultExecutor();
        },
        "it != m_singletons.end\\(\\)");
}

TEST(TaskScheduler, ExecutorsRunWorkOnNamedWorkers) {
    EnsureScheduler();
    for (int priority = 0; priority < 4; ++priority) {
        boost::future<std::string> name = Vant::AsyncLaunch(Vant::TaskScheduler::GetExecutor(priority), [] {
            char buffer[32] = {};
            pthread_getname_np(pthread_self(), buffer, sizeof buffer);
            return std::string(buffer);
        });
        EXPECT_EQ(name.get(), "TaskScheduler");
    }
    EXPECT_EQ(&Vant::TaskScheduler::GetDefaultExecutor(), &Vant::TaskScheduler::GetExecutor(2));

    // A continuation on the default executor, the inline executor running at once.
    boost::future<int> chained = Vant::AsyncLaunch(Vant::TaskScheduler::GetDefaultExecutor(), [] {
                                     return 20;
                                 }).then(Vant::GetInlineExecutor(), [](boost::future<int> f) { return f.get() + 1; });
    EXPECT_EQ(chained.get(), 21);

    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn;
    Vant::GetInlineExecutor().submit([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, caller);

    boost::future<void> failing =
        Vant::AsyncLaunch(Vant::TaskScheduler::GetDefaultExecutor(), [] { throw std::logic_error("kept"); });
    EXPECT_THROW(failing.get(), std::logic_error);
}

TEST(ThreadHelpers, NamesAreTruncatedToWhatTheSystemKeeps) {
    std::string name;
    std::thread([&] {
        Vant::SetThreadName("ResourceLoadNotifyWorker");
        char buffer[32] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof buffer);
        name = buffer;
    }).join();
    EXPECT_EQ(name, "ResourceLoadNot");
}

TEST(ThreadHelpers, PriorityClasses) {
    std::thread([] {
        const Vant::NativeThreadId self = Vant::GetCurrentNativeThreadId();
        errno = 0;
        const int before = getpriority(PRIO_PROCESS, static_cast<id_t>(self));
        Vant::SetThreadPriorityClass(self, 3);
        EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(self)), before);
        Vant::SetThreadPriorityClass(self, 2);
        EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(self)), std::max(before, 10));
        Vant::SetThreadPriorityClass(self, 0); // may lack the privilege: must not fail
    }).join();
}

TEST(CpuCoreCount, VendorAndFamilyRules) {
    struct Case {
        const char* vendor;
        std::uint32_t family, logical, physical, osCount, expected;
    };
    const Case cases[] = {
        {"AuthenticAMD", 0x15, 8, 4, 8, 8},   // family 21 counts logical processors
        {"AuthenticAMD", 0x17, 16, 8, 16, 8}, // other AMD families count physical cores
        {"GenuineIntel", 6, 16, 8, 12, 12},   // others: the system's count
        {"AuthenticAMD", 0x19, 0, 0, 4, 1},   // unreadable topology: at least 1
        {"GenuineIntel", 6, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Vant::ProcessorTopology topology;
        std::strncpy(topology.vendor, c.vendor, 12);
        topology.family = c.family;
        topology.logical = c.logical;
        topology.physical = c.physical;
        topology.osCount = c.osCount;
        EXPECT_EQ(Vant::SelectCpuCoreCount(topology), c.expected) << c.vendor << " " << c.family;
    }
    EXPECT_GE(Vant::GetCpuCoreCount(), 1u);
    EXPECT_EQ(Vant::GetCpuCoreCount(), Vant::GetCpuCoreCount());
}

} // namespace
