#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "vuz/vant/base/AllocatorStats.h"
#include "vuz/vant/base/GlobalAllocator.h"

namespace {

using Vant::BucketizerAllocator;
using Vant::GlobalAllocator;
using Page = Vant::AtomicPagedPersistentBlockAllocator::Page;

// Small pages: bucket i holds `blocks` blocks of 32 (i + 1) bytes.
BucketizerAllocator::PageTable SmallTable(std::size_t blocks) {
    BucketizerAllocator::PageTable table;
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = blocks * (i + 1) * 32;
    return table;
}

bool PageHolds(const Page* page, const void* p) {
    const char* base = static_cast<const char*>(page->m_pool.GetBase());
    const char* c = static_cast<const char*>(p);
    return c >= base && c < base + page->m_pool.GetBlockSize() * page->m_pool.GetBlockCount();
}

std::size_t PageCount(const Vant::AtomicPagedPersistentBlockAllocator& bucket) {
    std::size_t count = 0;
    for (const Page* page = bucket.GetFirstPage(); page; page = page->m_next)
        ++count;
    return count;
}

TEST(GlobalAllocator, DefaultTableGivesTheBlocksPerPage) {
    const BucketizerAllocator bucketizer;
    const std::size_t expected[] = {655360, 786432, 349525, 196608, 26214, 43690, 74898, 32768};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(bucketizer.GetBucket(i).GetBlockSize(), 32 * (i + 1)) << i;
        EXPECT_EQ(bucketizer.GetBucket(i).GetBlocksPerPage(), expected[i]) << i;
    }
}

TEST(GlobalAllocator, SizesRouteToTheirBucketOrTheSystemHeap) {
    GlobalAllocator allocator(SmallTable(16));
    const BucketizerAllocator& buckets = allocator.GetBucketizer();
    struct Case {
        std::size_t size;
        int bucket; // -1: system heap
    };
    const Case cases[] = {{1, 0},   {32, 0},  {33, 1},  {64, 1},  {65, 2},   {128, 3},
                          {129, 4}, {200, 6}, {225, 7}, {256, 7}, {257, -1}, {100000, -1}};
    for (const Case& c : cases) {
        void* p = allocator.Allocate(c.size);
        ASSERT_NE(p, nullptr) << c.size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << c.size;
        std::memset(p, 0xAB, c.size);
        for (int b = 0; b < 8; ++b) {
            const bool expected = b == c.bucket;
            EXPECT_EQ(buckets.GetLiveCount(b), expected ? 1 : 0) << c.size << " bucket " << b;
            const Page* page = buckets.GetBucket(b).GetFirstPage();
            EXPECT_EQ(page && PageHolds(page, p), expected) << c.size << " bucket " << b;
        }
        EXPECT_EQ(buckets.Owns(p), c.bucket >= 0) << c.size;
        void* block = p;
        EXPECT_TRUE(allocator.Owns(block)) << c.size;
        allocator.Free(p);
        for (int b = 0; b < 8; ++b)
            EXPECT_EQ(buckets.GetLiveCount(b), 0) << c.size << " bucket " << b;
    }
    EXPECT_EQ(allocator.Allocate(0), nullptr);
    allocator.Free(nullptr);
}

TEST(GlobalAllocator, FullPageAddsASecondPageAtTheHeadAndGivenBackBlocksComeBack) {
    // Without thread caches every request and free reaches the pools, so their order shows.
    GlobalAllocator allocator(SmallTable(4), BucketizerAllocator::ThreadCaching::kOff);
    const auto& bucket = allocator.GetBucketizer().GetBucket(0);

    std::vector<char*> first;
    for (int i = 0; i < 4; ++i)
        first.push_back(static_cast<char*>(allocator.Allocate(32)));
    const Page* firstPage = bucket.GetFirstPage();
    ASSERT_NE(firstPage, nullptr);
    // A fresh page hands its blocks out in address order.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(first[i], static_cast<char*>(firstPage->m_pool.GetBase()) + 32 * i);
    EXPECT_EQ(firstPage->m_pool.GetFreeCount(), 0);
    EXPECT_EQ(firstPage->m_liveCount.load(), 4);

    char* fifth = static_cast<char*>(allocator.Allocate(20));
    const Page* secondPage = bucket.GetFirstPage();
    ASSERT_NE(secondPage, firstPage);
    EXPECT_EQ(secondPage->m_next, firstPage);
    EXPECT_TRUE(PageHolds(secondPage, fifth));
    EXPECT_EQ(allocator.GetBucketizer().GetLiveCount(0), 5);

    // A block of the older page comes back once the newer page is full, before any third page.
    allocator.Free(first[2]);
    EXPECT_EQ(firstPage->m_liveCount.load(), 3);
    std::vector<void*> rest;
    for (int i = 0; i < 3; ++i)
        rest.push_back(allocator.Allocate(32));
    for (void* p : rest)
        EXPECT_TRUE(PageHolds(secondPage, p));
    EXPECT_EQ(allocator.Allocate(1), first[2]);
    EXPECT_EQ(PageCount(bucket), 2u);

    // Last in, first out within a page.
    allocator.Free(rest[1]);
    EXPECT_EQ(allocator.Allocate(32), rest[1]);
}

TEST(GlobalAllocator, BucketThatCannotBuildAPageFallsBackToTheSystemHeap) {
    // A page smaller than one block gives no blocks: no page may be built for it.
    BucketizerAllocator::PageTable table = SmallTable(4);
    table[2] = 10;
    GlobalAllocator allocator(table);
    void* p = allocator.Allocate(80);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(allocator.GetBucketizer().GetBucket(2).GetFirstPage(), nullptr);
    EXPECT_EQ(allocator.GetBucketizer().GetLiveCount(2), 0);
    allocator.Free(p);
}

TEST(GlobalAllocator, ThreadsSharingABucketNeverGetTheSameBlockAndFreeEachOthersBlocks) {
    GlobalAllocator allocator(SmallTable(64));
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    constexpr int kHeld = 24;
    std::atomic<bool> clash{false};
    // Each thread leaves its last batch here for another thread to free.
    std::vector<std::vector<void*>> handOver(kThreads);

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::vector<std::uint64_t*> held;
            for (int round = 0; round < kRounds; ++round) {
                for (int i = 0; i < kHeld; ++i) {
                    auto* block = static_cast<std::uint64_t*>(allocator.Allocate(48));
                    if (!block) {
                        clash = true;
                        return;
                    }
                    const std::uint64_t stamp = (std::uint64_t(t) << 32) | std::uint64_t(round * kHeld + i);
                    for (int w = 0; w < 6; ++w)
                        block[w] = stamp;
                    held.push_back(block);
                }
                for (std::size_t i = 0; i < held.size(); ++i) {
                    const std::uint64_t stamp = (std::uint64_t(t) << 32) | std::uint64_t(round * kHeld + i);
                    for (int w = 0; w < 6; ++w)
                        if (held[i][w] != stamp)
                            clash = true;
                }
                if (round + 1 == kRounds)
                    break;
                for (std::uint64_t* block : held)
                    allocator.Free(block);
                held.clear();
            }
            handOver[(t + 1) % kThreads].assign(held.begin(), held.end());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(clash.load());

    std::vector<void*> all;
    for (const auto& batch : handOver)
        all.insert(all.end(), batch.begin(), batch.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(allocator.GetBucketizer().GetLiveCount(1), kThreads * kHeld);

    std::vector<std::thread> freers;
    for (int t = 0; t < kThreads; ++t)
        freers.emplace_back([&, t] {
            for (void* p : handOver[t])
                allocator.Free(p);
        });
    for (std::thread& thread : freers)
        thread.join();
    EXPECT_EQ(allocator.GetBucketizer().GetLiveCount(1), 0);
    for (const Page* page = allocator.GetBucketizer().GetBucket(1).GetFirstPage(); page; page = page->m_next) {
        EXPECT_EQ(page->m_liveCount.load(), 0);
        EXPECT_EQ(page->m_pool.GetFreeCount(), 64);
    }
}

// Blocks out of a bucket's pages: taken by a thread cache or handed out.
std::int64_t TakenFromPages(const Vant::AtomicPagedPersistentBlockAllocator& bucket) {
    std::int64_t taken = 0;
    for (const Page* page = bucket.GetFirstPage(); page; page = page->m_next) {
        EXPECT_EQ(page->m_liveCount.load() + page->m_pool.GetFreeCount(),
                  static_cast<std::int64_t>(page->m_pool.GetBlockCount()));
        taken += page->m_liveCount.load();
    }
    return taken;
}

template <class F> void OnThread(F&& f) {
    std::thread thread(std::forward<F>(f));
    thread.join();
}

TEST(GlobalAllocator, ThreadCacheCountsItsBlocksAsFreeAndGivesThemBackWhenTheThreadEnds) {
    GlobalAllocator allocator(SmallTable(256));
    const BucketizerAllocator& buckets = allocator.GetBucketizer();
    const auto& bucket = buckets.GetBucket(0);
    OnThread([&] {
        // A fresh page still goes out in address order, a batch at a time.
        std::vector<char*> blocks;
        for (int i = 0; i < 200; ++i)
            blocks.push_back(static_cast<char*>(allocator.Allocate(32)));
        const char* base = static_cast<const char*>(bucket.GetFirstPage()->m_pool.GetBase());
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(blocks[i], base + 32 * i) << i;
        EXPECT_EQ(buckets.GetLiveCount(0), 200);
        EXPECT_GE(TakenFromPages(bucket), 200);

        // Freed blocks wait in the thread's cache up to a bound; the rest go back to the page.
        for (char* p : blocks)
            allocator.Free(p);
        EXPECT_EQ(buckets.GetLiveCount(0), 0);
        const std::int64_t cached = TakenFromPages(bucket);
        EXPECT_GT(cached, 0);
        EXPECT_LE(cached, 64);
        // The most recently freed block is the next one handed out.
        EXPECT_EQ(allocator.Allocate(20), blocks.back());
        EXPECT_EQ(buckets.GetLiveCount(0), 1);
        allocator.Free(blocks.back());
    });
    EXPECT_EQ(buckets.GetLiveCount(0), 0);
    EXPECT_EQ(TakenFromPages(bucket), 0);
}

TEST(GlobalAllocator, BlockOfAThreadThatHasEndedIsFreedOnAnotherAndHandedOutAgain) {
    GlobalAllocator allocator(SmallTable(64));
    const BucketizerAllocator& buckets = allocator.GetBucketizer();
    std::vector<void*> blocks;
    OnThread([&] {
        for (int i = 0; i < 40; ++i) {
            blocks.push_back(allocator.Allocate(100));
            std::memset(blocks.back(), i, 100);
        }
    });
    EXPECT_EQ(buckets.GetLiveCount(3), 40);
    EXPECT_EQ(TakenFromPages(buckets.GetBucket(3)), 40);

    OnThread([&] {
        for (void* p : blocks)
            allocator.Free(p);
        EXPECT_EQ(buckets.GetLiveCount(3), 0);
    });
    EXPECT_EQ(TakenFromPages(buckets.GetBucket(3)), 0);

    // All 64 blocks of the page, those given back included, come out once each before a second
    // page is needed.
    OnThread([&] {
        std::vector<void*> again;
        for (int i = 0; i < 64; ++i)
            again.push_back(allocator.Allocate(128));
        EXPECT_EQ(PageCount(buckets.GetBucket(3)), 1u);
        std::sort(again.begin(), again.end());
        EXPECT_EQ(std::adjacent_find(again.begin(), again.end()), again.end());
        for (void* p : again)
            allocator.Free(p);
    });
    EXPECT_EQ(buckets.GetLiveCount(3), 0);
}

TEST(GlobalAllocator, ThreadOutlivingTheAllocatorDropsItsCacheWithoutTouchingIt) {
    auto allocator = std::make_unique<GlobalAllocator>(SmallTable(64));
    std::atomic<int> step{0};
    std::thread thread([&] {
        allocator->Free(allocator->Allocate(40));
        step = 1;
        while (step.load() != 2)
            std::this_thread::yield();
        // Another allocator on this thread makes the thread look through its caches.
        GlobalAllocator other(SmallTable(64));
        void* p = other.Allocate(40);
        EXPECT_NE(p, nullptr);
        other.Free(p);
    });
    while (step.load() != 1)
        std::this_thread::yield();
    // The main thread holds a cache of it too.
    allocator->Free(allocator->Allocate(40));
    allocator.reset();
    step = 2;
    thread.join();
    // Freed memory would be read above and here (the sanitizers report it).
    GlobalAllocator after(SmallTable(64));
    after.Free(after.Allocate(40));
}

TEST(GlobalAllocator, ProcessAllocatorIsNamedAndReportsNoStatistics) {
    auto* global = dynamic_cast<Vant::ProfilingAllocator*>(Vant::GetGlobalAllocator());
    ASSERT_NE(global, nullptr);
    EXPECT_STREQ(global->GetName(), "global_allocator");

    int local = 0;
    void* foreign = &local;
    EXPECT_TRUE(global->Owns(foreign));

    Vant::AllocatorStats stats;
    stats.m_allocCount = 7;
    global->CollectStats(stats);
    EXPECT_EQ(stats.m_allocCount, 7);
    EXPECT_EQ(stats.m_name, nullptr);

    Vant::AllocatorStatsList list;
    Vant::CollectAllocatorStats(list);
    EXPECT_TRUE(list.empty());
    Vant::CollectAllocatorStatsByName("global_allocator", stats);
    EXPECT_EQ(stats.m_name, nullptr);
    EXPECT_EQ(stats.m_allocCount, 7);
}

} // namespace
