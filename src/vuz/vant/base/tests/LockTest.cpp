#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "vuz/vant/base/Lock.h"

namespace {

TEST(Lock, UncontendedUseMakesNoWaitEvent) {
    Vant::Lock lock;
    for (int i = 0; i < 3; ++i) {
        std::lock_guard<Vant::Lock> guard(lock);
        EXPECT_FALSE(lock.try_lock()); // not recursive
    }
    EXPECT_TRUE(lock.try_lock());
    lock.unlock();
    EXPECT_FALSE(lock.HasWaitEvent());
}

TEST(Lock, AWaiterMakesTheEventAndGetsTheLockOnRelease) {
    Vant::Lock lock;
    lock.lock();
    std::atomic<bool> acquired{false};
    std::thread waiter([&] {
        std::unique_lock<Vant::Lock> guard(lock);
        acquired = true;
    });
    // Bounded: the waiter makes the event once its spin is over.
    for (int i = 0; i < 20000 && !lock.HasWaitEvent(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(lock.HasWaitEvent());
    EXPECT_FALSE(acquired);
    lock.unlock();
    waiter.join();
    EXPECT_TRUE(acquired);
    EXPECT_TRUE(lock.try_lock());
    lock.unlock();
}

TEST(Lock, KeepsACounterExactUnderContention) {
    Vant::Lock lock;
    long long counter = 0; // deliberately not atomic: the lock alone protects it
    const int threads = 8;
    const int rounds = 20000;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < rounds; ++i) {
                std::lock_guard<Vant::Lock> guard(lock);
                ++counter;
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(counter, static_cast<long long>(threads) * rounds);
}

} // namespace
