#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <latch>
#include <thread>
#include <vector>

#include "vuz/vant/base/BitmappedBlockAllocator.h"
#include "vuz/vant/base/LinearAllocator.h"
#include "vuz/vant/base/PoolAllocator.h"

namespace {

struct Wrapped {};
using PlainPool = Vant::PoolAllocator<Wrapped, 0, 0, 0>;
using AtomicPool = Vant::PoolAllocator<Wrapped, 1, 16, 200001>;

TEST(PoolAllocator, PlainPoolWidensBlocksToAWordAndReusesGivenBackBlocks) {
    alignas(16) char memory[64];
    PlainPool pool;
    pool.Init(memory, 4, 3);
    EXPECT_EQ(pool.GetBlockSize(), 8u);
    EXPECT_EQ(pool.GetFreeCount(), 3u);
    EXPECT_EQ(pool.Allocate(), memory);
    void* second = pool.Allocate();
    EXPECT_EQ(second, memory + 8);
    EXPECT_EQ(pool.Allocate(), memory + 16);
    EXPECT_EQ(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.GetFreeCount(), 0u);
    pool.Free(second);
    EXPECT_EQ(pool.GetFreeCount(), 1u);
    EXPECT_EQ(pool.Allocate(), second);

    // Blocks whose size is not a multiple of a word still link correctly.
    pool.Init(memory, 12, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pool.Allocate(), memory + 12 * i);
    EXPECT_EQ(pool.Allocate(), nullptr);
}

TEST(PoolAllocator, PlainPoolMoveTakesEverythingAndEmptiesTheSource) {
    alignas(16) char memory[32];
    PlainPool source;
    source.Init(memory, 8, 4);
    source.Allocate();
    PlainPool moved(std::move(source));
    EXPECT_EQ(moved.GetBase(), memory);
    EXPECT_EQ(moved.GetFreeCount(), 3u);
    EXPECT_EQ(moved.Allocate(), memory + 8);
    EXPECT_EQ(source.GetBase(), nullptr);
    EXPECT_EQ(source.GetFreeCount(), 0u);
    EXPECT_EQ(source.Allocate(), nullptr);
}

TEST(PoolAllocator, LockFreePoolHeadCarriesOffsetAndTag) {
    alignas(16) char memory[96];
    AtomicPool pool;
    ASSERT_TRUE(pool.Init(memory, 32, 3));
    EXPECT_EQ(pool.GetHeadWord(), 0u);
    void* a = pool.Allocate();
    EXPECT_EQ(a, memory);
    EXPECT_EQ(pool.GetHeadWord(), (std::uint64_t(1) << 32) | 32u);
    pool.Free(a);
    EXPECT_EQ(pool.GetHeadWord(), std::uint64_t(2) << 32);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.Allocate(), nullptr);
    EXPECT_EQ(static_cast<std::uint32_t>(pool.GetHeadWord()), AtomicPool::kEmpty);
    EXPECT_EQ(pool.GetFreeCount(), 0);
    pool.Free(memory + 64);
    EXPECT_EQ(pool.Allocate(), memory + 64);
}

TEST(PoolAllocator, LockFreePoolTakesAndGivesBackChainsWithOneSwap) {
    alignas(16) char memory[8 * 16];
    AtomicPool pool;
    ASSERT_TRUE(pool.Init(memory, 16, 8));
    void* out[8] = {};
    ASSERT_EQ(pool.AllocateChain(out, 2), 2u);
    EXPECT_EQ(out[0], memory);
    EXPECT_EQ(out[1], memory + 16);
    EXPECT_EQ(pool.GetHeadWord(), (std::uint64_t(1) << 32) | 32u);

    // A given-back block leads into the blocks never handed out, which follow in address order.
    pool.Free(memory);
    ASSERT_EQ(pool.AllocateChain(out, 8), 7u);
    const std::size_t expected[] = {0, 2, 3, 4, 5, 6, 7};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(out[i], memory + 16 * expected[i]) << i;
    EXPECT_EQ(static_cast<std::uint32_t>(pool.GetHeadWord()), AtomicPool::kEmpty);
    EXPECT_EQ(pool.GetFreeCount(), 0);
    EXPECT_EQ(pool.AllocateChain(out, 8), 0u);

    void* back[] = {memory + 80, memory + 16, memory + 48};
    pool.FreeChain(back, 3);
    EXPECT_EQ(pool.GetFreeCount(), 3);
    EXPECT_EQ(pool.GetHeadWord() >> 32, 4u);
    ASSERT_EQ(pool.AllocateChain(out, 8), 3u);
    EXPECT_EQ(out[0], memory + 80);
    EXPECT_EQ(out[1], memory + 16);
    EXPECT_EQ(out[2], memory + 48);
}

TEST(PoolAllocator, LockFreePoolHandsEachBlockToOneThreadOnly) {
    constexpr int kThreads = 4;
    constexpr std::size_t kBlocks = 4096;
    std::vector<std::uint64_t> memory(kBlocks * 2);
    AtomicPool pool;
    ASSERT_TRUE(pool.Init(memory.data(), 16, kBlocks));
    std::latch start(kThreads);
    std::atomic<bool> clash{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            void* chain[16];
            for (int round = 0; round < 2000; ++round) {
                const std::size_t count = pool.AllocateChain(chain, 1 + (round + t) % 16);
                // Writing over the link word too: a thread still walking the chain reads it.
                const std::uint64_t stamp = std::uint64_t(t) << 32 | std::uint64_t(round);
                for (std::size_t i = 0; i < count; ++i) {
                    static_cast<std::uint64_t*>(chain[i])[0] = stamp;
                    static_cast<std::uint64_t*>(chain[i])[1] = stamp;
                }
                for (std::size_t i = 0; i < count; ++i)
                    if (static_cast<std::uint64_t*>(chain[i])[0] != stamp ||
                        static_cast<std::uint64_t*>(chain[i])[1] != stamp)
                        clash = true;
                if (round % 3 == 0) {
                    for (std::size_t i = 0; i < count; ++i)
                        pool.Free(chain[i]);
                } else {
                    pool.FreeChain(chain, count);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(clash.load());
    EXPECT_EQ(pool.GetFreeCount(), static_cast<std::int32_t>(kBlocks));
    std::vector<void*> all(kBlocks);
    EXPECT_EQ(pool.AllocateChain(all.data(), kBlocks), kBlocks);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

struct BitmapCase {
    std::size_t blocks;
    std::size_t handedOut;
};

TEST(BitmappedBlockAllocator, OnlyWholeGroupsOf64AreHandedOut) {
    for (BitmapCase c : {BitmapCase{100, 64}, BitmapCase{63, 0}, BitmapCase{128, 128}, BitmapCase{64, 64}}) {
        const std::size_t bitmapBytes = (c.blocks + 63) / 64 * 8;
        std::vector<std::uint64_t> memory((bitmapBytes + 16 * c.blocks) / 8, ~std::uint64_t(0));
        Vant::BitmappedBlockAllocator pool;
        pool.Init(memory.data(), 16, c.blocks, bitmapBytes);
        EXPECT_EQ(pool.GetFreeCount(), c.blocks);
        const char* blocks = reinterpret_cast<const char*>(memory.data()) + bitmapBytes;
        std::size_t count = 0;
        while (void* p = pool.Allocate()) {
            EXPECT_EQ(p, blocks + 16 * count) << c.blocks;
            EXPECT_EQ(*static_cast<std::uint64_t*>(p), 0u) << "blocks are zeroed";
            EXPECT_TRUE(pool.Owns(p));
            ++count;
            ASSERT_LE(count, c.blocks);
        }
        EXPECT_EQ(count, c.handedOut) << c.blocks;
        EXPECT_EQ(pool.GetFreeCount(), c.blocks - c.handedOut);
        EXPECT_FALSE(pool.Owns(blocks + 16 * c.blocks));
        EXPECT_FALSE(pool.Owns(blocks - 1));
    }
}

TEST(BitmappedBlockAllocator, FreedBlockIsTheNextHandedOut) {
    std::vector<std::uint64_t> memory(1 + 64);
    Vant::BitmappedBlockAllocator pool;
    pool.Init(memory.data(), 8, 64, 8);
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i)
        blocks.push_back(pool.Allocate());
    EXPECT_EQ(pool.Allocate(), nullptr);
    pool.Free(blocks[5]);
    EXPECT_EQ(pool.GetFreeCount(), 1u);
    EXPECT_EQ(pool.Allocate(), blocks[5]);
}

TEST(BitmappedBlockAllocator, BitmapTooSmallForTheBlocksLimitsTheGroupsUsed) {
    std::vector<std::uint64_t> memory(1 + 128);
    Vant::BitmappedBlockAllocator pool;
    pool.Init(memory.data(), 8, 128, 8);
    int count = 0;
    while (pool.Allocate() && count <= 128)
        ++count;
    EXPECT_EQ(count, 64);
}

TEST(ThreadLinearAllocator, RequestsBeyondTheBufferGiveNullUntilAReset) {
    Vant::ResetThreadLinearAllocator();
    EXPECT_EQ(Vant::GetThreadLinearAllocator()->GetCapacity(), 524288u);
    EXPECT_EQ(Vant::ThreadLinearAllocate(524289), nullptr);

    auto* first = static_cast<char*>(Vant::ThreadLinearAllocate(3));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 16, 0u);
    // Sizes are not rounded.
    EXPECT_EQ(Vant::ThreadLinearAllocate(5), first + 3);
    Vant::ThreadLinearFree(first);
    EXPECT_EQ(Vant::ThreadLinearAllocate(524288 - 8), first + 8);
    EXPECT_EQ(Vant::ThreadLinearAllocate(1), nullptr);
    EXPECT_NE(Vant::ThreadLinearAllocate(0), nullptr);

    Vant::ResetThreadLinearAllocator();
    auto* whole = static_cast<char*>(Vant::ThreadLinearAllocate(524288));
    EXPECT_EQ(whole, first);
    whole[0] = 1;
    whole[524287] = 2;
}

TEST(ThreadLinearAllocator, EachThreadHasItsOwnBuffer) {
    const void* mine = Vant::GetThreadLinearAllocator()->GetBegin();
    const void* theirs[2] = {};
    // Both threads hold their buffers at once; each buffer goes back when its thread ends (the
    // leak checker catches a miss).
    std::latch bothReady(2);
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([&theirs, &bothReady, i] {
            Vant::ThreadLinearAllocate(100);
            theirs[i] = Vant::GetThreadLinearAllocator()->GetBegin();
            bothReady.arrive_and_wait();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_NE(theirs[0], nullptr);
    ASSERT_NE(theirs[1], nullptr);
    EXPECT_NE(theirs[0], theirs[1]);
    EXPECT_NE(theirs[0], mine);
    EXPECT_NE(theirs[1], mine);
}

} // namespace
