#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

#include <boost/thread/executors/generic_executor_ref.hpp>

#include "vuz/vant/concurrent/AsyncParallelFor.h"
#include "vuz/vant/concurrent/Collect.h"
#include "vuz/vant/concurrent/priority_executor_adapter.h"
#include "vuz/vant/concurrent/priority_thread_pool.h"

namespace {

class ParallelFor : public ::testing::Test {
protected:
    boost::executors::priority_thread_pool m_pool{3, "TaskScheduler"};
    boost::priority_executor_adapter m_adapter{&m_pool, 2};
    boost::executors::generic_executor_ref m_executor{m_adapter};
};

TEST_F(ParallelFor, EveryIndexExactlyOnceInCeilOfCountOverGranularityTasks) {
    struct Case {
        std::uint32_t begin, end, granularity, tasks;
    };
    const Case cases[] = {
        {0, 0, 4, 0}, {5, 5, 1, 0},   {9, 3, 1, 0},      {0, 1, 4, 1},   {7, 8, 1, 1},
        {0, 7, 3, 3}, {3, 67, 16, 4}, {0, 1000, 7, 143}, {0, 10, 0, 10}, {0, 10, 100, 1},
    };
    for (const Case& c : cases) {
        const std::uint32_t size = c.end > c.begin ? c.end : 1;
        auto hits = std::make_shared<std::vector<std::atomic<int>>>(size);
        std::vector<boost::future<void>> futures;
        Vant::async_parallel_for(
            futures, c.begin, c.end, [hits](std::uint32_t index) { ++(*hits)[index]; }, c.granularity, m_executor);
        EXPECT_EQ(futures.size(), c.tasks) << c.begin << ".." << c.end << " by " << c.granularity;
        for (auto& future : futures)
            future.get();
        for (std::uint32_t i = 0; i < size; ++i) {
            const int expected = (i >= c.begin && i < c.end) ? 1 : 0;
            ASSERT_EQ((*hits)[i].load(), expected) << "index " << i;
        }
    }
}

TEST(ParallelForPieces, PiecesDifferByAtMostOneLongerFirst) {
    // Without workers each task runs whole inside one try_executing_one, so the indices it visits show
    // its piece.
    boost::executors::priority_thread_pool pool(0, "TaskScheduler");
    boost::priority_executor_adapter adapter(&pool, 2);
    boost::executors::generic_executor_ref executor(adapter);
    struct Case {
        std::uint32_t begin, end, granularity;
        std::vector<std::uint32_t> sizes;
    };
    const Case cases[] = {
        {0, 10, 4, {4, 3, 3}},
        {5, 16, 3, {3, 3, 3, 2}},
        {0, 9, 3, {3, 3, 3}},
        {2, 3, 8, {1}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> visited;
        std::vector<boost::future<void>> futures = Vant::async_parallel_for(
            c.begin, c.end, [&visited](std::uint32_t index) { visited.push_back(index); }, c.granularity, executor);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pieces; // first index, size
        std::size_t seen = 0;
        while (pool.try_executing_one()) {
            ASSERT_GT(visited.size(), seen);
            for (std::size_t i = seen + 1; i < visited.size(); ++i)
                ASSERT_EQ(visited[i], visited[i - 1] + 1) << "a piece runs its indices in order";
            pieces.push_back({visited[seen], static_cast<std::uint32_t>(visited.size() - seen)});
            seen = visited.size();
        }
        std::sort(pieces.begin(), pieces.end());
        std::vector<std::uint32_t> sizes;
        for (const auto& piece : pieces)
            sizes.push_back(piece.second);
        EXPECT_EQ(sizes, c.sizes) << c.begin << ".." << c.end << " by " << c.granularity;
        for (auto& future : futures)
            future.get();
    }
}

TEST_F(ParallelFor, ExceptionsStayInTheirTaskFutures) {
    std::vector<boost::future<void>> futures;
    Vant::async_parallel_for(
        futures, 0, 4,
        [](std::uint32_t index) {
            if (index == 2)
                throw std::runtime_error("index 2");
        },
        1, m_executor);
    ASSERT_EQ(futures.size(), 4u);
    int failed = 0;
    for (auto& future : futures) {
        try {
            future.get();
        } catch (const std::runtime_error&) {
            ++failed;
        }
    }
    EXPECT_EQ(failed, 1);
}

TEST_F(ParallelFor, BlockingFormCoversEveryIndexAndPassesOnAnException) {
    for (std::uint32_t count : {0u, 1u, 2u, 5u, 333u}) {
        std::vector<std::atomic<int>> hits(count + 1);
        Vant::AsyncParallelFor(
            0, count, [&hits](std::uint32_t index) { ++hits[index]; }, m_executor);
        for (std::uint32_t i = 0; i < count; ++i)
            ASSERT_EQ(hits[i].load(), 1) << count << " " << i;
        EXPECT_EQ(hits[count].load(), 0);
    }
    EXPECT_THROW(Vant::AsyncParallelFor(
                     0, 50,
                     [](std::uint32_t index) {
                         if (index == 49)
                             throw std::runtime_error("last");
                     },
                     m_executor),
                 std::runtime_error);
}

// A type of the task's own: it has to reach the caller whole, not cut down to its standard base.
struct TaskFailure : std::runtime_error {
    TaskFailure() : std::runtime_error("task failed") {}
};

// The caller catches the very object the task threw: nothing is copied across the threads, so the
// worker releasing its side never touches what the caller is using (the loop gives a race detector
// many chances to see one).
TEST_F(ParallelFor, TheCallerCatchesTheVeryExceptionTheTaskThrew) {
    std::atomic<const void*> thrown{nullptr};
    auto fail = [&thrown] {
        try {
            throw TaskFailure();
        } catch (const TaskFailure& failure) {
            thrown = &failure;
            throw;
        }
    };
    auto body = [fail](std::uint32_t index) {
        if (index == 7)
            fail();
    };
    using Route = void (*)(decltype(body)&, boost::executors::generic_executor_ref&);
    const std::pair<const char*, Route> routes[] = {
        {"blocking form",
         [](decltype(body)& run, boost::executors::generic_executor_ref& executor) {
             Vant::AsyncParallelFor(0, 8, run, executor);
         }},
        {"task futures",
         [](decltype(body)& run, boost::executors::generic_executor_ref& executor) {
             for (boost::future<void>& future : Vant::async_parallel_for(0, 8, run, 1, executor))
                 future.get();
         }},
        {"launched function",
         [](decltype(body)& run, boost::executors::generic_executor_ref& executor) {
             boost::future<int> answer = Vant::AsyncLaunch(executor, [run] {
                 run(7);
                 return 1;
             });
             answer.get();
         }},
        {"joined futures",
         [](decltype(body)& run, boost::executors::generic_executor_ref& executor) {
             auto joined = Vant::collect(Vant::async_parallel_for(0, 8, run, 2, executor), Vant::collect_with_futures);
             for (boost::future<void>& future : joined.get())
                 future.get();
         }},
    };
    for (const auto& [name, route] : routes) {
        for (int round = 0; round < 200; ++round) {
            thrown = nullptr;
            try {
                route(body, m_executor);
                ADD_FAILURE() << name << ": nothing was thrown";
                break;
            } catch (const TaskFailure& failure) {
                ASSERT_EQ(&failure, thrown.load()) << name << ": the caller got a copy";
            } catch (const std::exception& other) {
                FAIL() << name << ": the task's type was lost: " << typeid(other).name();
            }
        }
    }
}

TEST(ParallelForOnWorkers, BlockingFormCalledFromTheOnlyWorkerDoesNotStall) {
    boost::executors::priority_thread_pool pool(1, "TaskScheduler");
    boost::priority_executor_adapter adapter(&pool, 2);
    boost::executors::generic_executor_ref executor(adapter);
    std::atomic<int> sum{0};
    boost::future<void> outer = boost::async(executor, [&] {
        Vant::AsyncParallelFor(
            0, 100, [&sum](std::uint32_t index) { sum += static_cast<int>(index); }, executor);
    });
    outer.get();
    EXPECT_EQ(sum.load(), 4950);
}

} // namespace
