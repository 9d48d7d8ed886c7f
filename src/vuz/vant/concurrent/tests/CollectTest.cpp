#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include <boost/thread/executors/generic_executor_ref.hpp>
#include <boost/thread/future.hpp>

#include "vuz/vant/concurrent/Collect.h"
#include "vuz/vant/concurrent/priority_executor_adapter.h"
#include "vuz/vant/concurrent/priority_thread_pool.h"

namespace {

TEST(Collect, EmptyListIsReadyAtOnce) {
    boost::future<void> all = Vant::collect({});
    EXPECT_TRUE(all.is_ready());
    all.get();
    auto joined = Vant::collect({}, Vant::collect_with_futures);
    ASSERT_TRUE(joined.is_ready());
    EXPECT_TRUE(joined.get().empty());
}

TEST(Collect, ReadyOnlyAfterTheLastAlsoWithAnException) {
    boost::promise<void> promises[3];
    std::vector<boost::future<void>> futures;
    for (auto& promise : promises)
        futures.push_back(promise.get_future());
    boost::future<void> all = Vant::collect(std::move(futures));

    promises[2].set_value();
    promises[0].set_exception(std::runtime_error("first failed"));
    EXPECT_FALSE(all.is_ready());
    promises[1].set_value();
    ASSERT_TRUE(all.is_ready());
    EXPECT_NO_THROW(all.get()) << "exceptions of the joined futures are not passed on";
}

TEST(Collect, SecondFormHandsBackTheJoinedFuturesInOrder) {
    boost::promise<void> promises[3];
    std::vector<boost::future<void>> futures;
    for (auto& promise : promises)
        futures.push_back(promise.get_future());
    auto joined = Vant::collect(std::move(futures), Vant::collect_with_futures);
    promises[1].set_exception(std::runtime_error("middle"));
    promises[0].set_value();
    EXPECT_FALSE(joined.is_ready());
    promises[2].set_value();
    std::vector<boost::future<void>> results = joined.get();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_NO_THROW(results[0].get());
    EXPECT_THROW(results[1].get(), std::runtime_error);
    EXPECT_NO_THROW(results[2].get());
}

TEST(Collect, ManyFuturesCompletedByWorkers) {
    boost::executors::priority_thread_pool pool(4, "TaskScheduler");
    boost::priority_executor_adapter adapter(&pool, 2);
    boost::executors::generic_executor_ref executor(adapter);
    std::atomic<int> done{0};
    for (int round = 0; round < 20; ++round) {
        std::vector<boost::future<void>> futures;
        for (int i = 0; i < 500; ++i)
            futures.push_back(boost::async(executor, [&done] { ++done; }));
        Vant::collect(std::move(futures)).get();
        EXPECT_EQ(done.load(), (round + 1) * 500);
    }
}

} // namespace
