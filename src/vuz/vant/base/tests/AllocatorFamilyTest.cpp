#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "vuz/vant/base/AlignedHeap.h"
#include "vuz/vant/base/LinkedBlockAllocator.h"
#include "vuz/vant/base/PagedAllocator.h"
#include "vuz/vant/base/PagedBlockAllocator.h"
#include "vuz/vant/base/PolymorphicAllocator.h"
#include "vuz/vant/base/ProfilingPolymorphicAllocator.h"
#include "vuz/vant/base/SegregatingAllocator.h"
#include "vuz/vant/base/tests/CountingAllocator.h"

namespace {

using VantTest::CountingAllocator;

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(PagedBlockAllocator, FillsPagesInOrderAndGivesBackAnEmptyPage) {
    CountingAllocator pages;
    CountingAllocator records;
    {
        // 100 blocks a page rounds up to 128.
        Vant::PagedBlockAllocator pool(24, 100, 16, &pages, &records);
        EXPECT_EQ(pool.GetObjectsPerPage(), 128u);
        std::vector<void*> blocks;
        for (int i = 0; i < 129; ++i) {
            blocks.push_back(pool.Allocate(24));
            ASSERT_NE(blocks.back(), nullptr);
            ASSERT_EQ(Address(blocks.back()) % 16, 0u);
        }
        EXPECT_EQ(pool.GetPageCount(), 2u);
        EXPECT_EQ(Address(blocks[1]) - Address(blocks[0]), 32u); // 24 bytes on a 16-byte stride
        EXPECT_EQ(pages.Live(), 2u);
        EXPECT_EQ(records.Live(), 2u);

        // The last block of the second page goes: so does the page.
        EXPECT_TRUE(pool.Release(blocks[128]));
        EXPECT_EQ(pool.GetPageCount(), 1u);
        EXPECT_EQ(pages.Live(), 1u);
        EXPECT_EQ(records.Live(), 1u);

        // A freed block of a full page is the next one handed out, before any new page.
        pool.Free(blocks[70]);
        EXPECT_EQ(pool.Allocate(8), blocks[70]);
        EXPECT_EQ(pool.GetPageCount(), 1u);
    }
    EXPECT_EQ(pages.Live(), 0u);
    EXPECT_EQ(records.Live(), 0u);
    EXPECT_EQ(pages.ForeignFrees() + records.ForeignFrees(), 0u);
}

TEST(PagedBlockAllocator, RejectsWhatItCannotServeOrDoesNotOwn) {
    Vant::PagedBlockAllocator pool(32, 64);
    EXPECT_EQ(pool.Allocate(33), nullptr);
    EXPECT_EQ(pool.Allocate(0), nullptr);
    void* block = pool.Allocate(32);
    void* keep = pool.Allocate(32);
    int outside = 0;
    void* foreign = &outside;
    EXPECT_FALSE(pool.Owns(foreign));
    EXPECT_TRUE(pool.Owns(block));
    EXPECT_FALSE(pool.Release(&outside));
    EXPECT_FALSE(pool.Release(static_cast<char*>(block) + 8)); // not a block boundary
    EXPECT_TRUE(pool.Release(block));
    EXPECT_FALSE(pool.Release(block)); // twice: ignored, the page keeps its other block
    EXPECT_EQ(pool.GetPageCount(), 1u);
    EXPECT_TRUE(pool.Release(keep));
    EXPECT_EQ(pool.GetPageCount(), 0u);
}

TEST(PagedBlockAllocator, WalksOccupiedBlocksInPageWordAndBitOrder) {
    Vant::PagedBlockAllocator pool(16, 64);
    std::vector<void*> blocks;
    for (int i = 0; i < 130; ++i)
        blocks.push_back(pool.Allocate(16));
    for (int i : {0, 5, 64, 100, 129})
        pool.Free(blocks[i]);
    std::vector<void*> walked;
    pool.ForEachBlock([&](void* block) { walked.push_back(block); });
    std::vector<void*> expected;
    for (int i = 0; i < 130; ++i)
        if (i != 0 && i != 5 && i != 64 && i != 100 && i != 129)
            expected.push_back(blocks[i]);
    EXPECT_EQ(walked, expected);
}

TEST(PagedAllocator, BumpsInPagesAndGivesEachPageBackWhenItsBlocksAreGone) {
    CountingAllocator pages;
    {
        Vant::PagedAllocator allocator(Vant::PagedAllocator::kDefaultPageSize, &pages);
        EXPECT_EQ(allocator.GetPageSize(), 131072u);
        std::vector<void*> first;
        void* a = allocator.Allocate(100);
        void* b = allocator.Allocate(1);
        EXPECT_EQ(Address(b) - Address(a), 112u); // 16-byte steps
        first.push_back(a);
        first.push_back(b);
        while (allocator.GetPageCount() == 1)
            first.push_back(allocator.Allocate(4000));
        void* second = first.back(); // opened the second page
        first.pop_back();
        EXPECT_EQ(pages.Live(), 2u);

        // A small block still fits at the end of the first page.
        void* tail = allocator.Allocate(16);
        void* tailBlock = tail;
        EXPECT_TRUE(allocator.Owns(tailBlock));
        first.push_back(tail);
        for (void* p : first)
            allocator.Free(p);
        EXPECT_EQ(allocator.GetPageCount(), 1u);
        EXPECT_EQ(pages.Live(), 1u);

        // Larger than a page: its own page, no overrun.
        void* big = allocator.Allocate(300000);
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(allocator.GetPageCount(), 2u);
        allocator.Free(big);
        allocator.Free(second);
        EXPECT_EQ(allocator.GetPageCount(), 0u);

        allocator.Allocate(10);
        allocator.Allocate(200000);
        allocator.Reset();
        EXPECT_EQ(pages.Live(), 0u);
        allocator.Allocate(10); // the destructor gives this page back
    }
    EXPECT_EQ(pages.Live(), 0u);
    EXPECT_EQ(pages.ForeignFrees(), 0u);
}

// Small requests from the pool pages, large ones from the counting allocator.
using Pooled = Vant::SegregatingAllocator<64, Vant::PagedBlockAllocator, CountingAllocator>;

TEST(SegregatingAllocator, RoutesBySizeAndFreesToTheSideThatGaveTheBlock) {
    Vant::PolymorphicAllocator<Pooled> allocator(std::size_t(64), std::size_t(128));
    Vant::Allocator& base = allocator;
    CountingAllocator& large = allocator.GetInner().GetLarge();
    void* small = base.Allocate(64);
    void* big = base.Allocate(65);
    EXPECT_EQ(large.Live(), 1u);
    EXPECT_EQ(allocator.GetInner().GetSmall().GetPageCount(), 1u);
    EXPECT_TRUE(base.Owns(small));
    base.Free(small);
    EXPECT_EQ(allocator.GetInner().GetSmall().GetPageCount(), 0u);
    base.Free(big);
    EXPECT_EQ(large.Live(), 0u);
    EXPECT_EQ(large.ForeignFrees(), 0u);
    base.Free(nullptr);
}

TEST(ProfilingPolymorphicAllocator, CarriesItsNameAndForwards) {
    Vant::ProfilingPolymorphicAllocator<Pooled> octree("octree_system", std::size_t(32), std::size_t(128));
    EXPECT_STREQ(octree.GetName(), "octree_system");
    Vant::Allocator* allocator = &octree;
    void* p = allocator->Allocate(20);
    ASSERT_NE(p, nullptr);
    allocator->Free(p);
    EXPECT_EQ(octree.GetInner().GetSmall().GetPageCount(), 0u);

    Vant::ProfilingPolymorphicAllocator<> gui("gui");
    void* q = gui.Allocate(1000);
    ASSERT_NE(q, nullptr);
    gui.Free(q);
}

TEST(LinkedBlockAllocator, ChainsAlignedBlocksAndGivesEverythingBack) {
    CountingAllocator nodes;
    {
        Vant::LinkedBlockAllocator allocator(256, &nodes);
        std::vector<void*> blocks;
        for (std::size_t size : {1u, 100u, 5000u})
            blocks.push_back(allocator.Allocate(size));
        for (void* block : blocks)
            EXPECT_EQ(Address(block) % 256, 0u);
        EXPECT_EQ(allocator.GetBlockCount(), 3u);
        EXPECT_EQ(nodes.Live(), 3u);
        allocator.Free(blocks[1]);
        EXPECT_EQ(allocator.GetBlockCount(), 2u);
        void* gone = blocks[1];
        EXPECT_FALSE(allocator.Owns(gone));
        EXPECT_TRUE(allocator.Owns(blocks[0]));
    }
    EXPECT_EQ(nodes.Live(), 0u);
    EXPECT_EQ(nodes.ForeignFrees(), 0u);
}

TEST(AlignedHeap, HonoursTheAlignment) {
    for (std::size_t alignment : {1u, 16u, 64u, 4096u}) {
        Vant::AlignedHeap heap(alignment);
        void* p = heap.Allocate(1 << 20);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Address(p) % alignment, 0u) << alignment;
        heap.Free(p);
    }
    Vant::AlignedHeap heap;
    void* q = heap.Allocate(24, 128);
    EXPECT_EQ(Address(q) % 128, 0u);
    heap.Free(q);
    EXPECT_EQ(heap.Allocate(0), nullptr);
}

} // namespace
