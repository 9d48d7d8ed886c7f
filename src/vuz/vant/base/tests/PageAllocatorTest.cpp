#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>

#include "vuz/vant/base/PageAllocator.h"

namespace {

TEST(PageAllocator, RequestsTakeWholeZeroedPages) {
    const std::size_t page = Vant::GetPageSize();
    EXPECT_EQ(page, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));
    struct Case {
        std::size_t bytes;
        std::size_t pages;
    };
    Vant::PageAllocator allocator;
    for (Case c : {Case{1, 1}, Case{page, 1}, Case{page + 1, 2}, Case{10 * page - 3, 10}}) {
        auto* p = static_cast<unsigned char*>(allocator.Allocate(c.bytes));
        ASSERT_NE(p, nullptr) << c.bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % page, 0u) << c.bytes;
        EXPECT_EQ(Vant::PageAllocator::GetRegionSize(p), c.pages * page) << c.bytes;
        const std::size_t last = c.pages * page - 1;
        EXPECT_EQ(p[0], 0) << c.bytes;
        EXPECT_EQ(p[last], 0) << c.bytes;
        p[last] = 0xFF;
        allocator.Free(p);
        EXPECT_EQ(Vant::PageAllocator::GetRegionSize(p), 0u) << c.bytes;
    }
    EXPECT_EQ(allocator.Allocate(0), nullptr);
    EXPECT_EQ(allocator.Allocate(~std::size_t(0)), nullptr);
}

TEST(PageAllocator, AnyInstanceFreesWhatAnotherAllocated) {
    void* p = Vant::PageAllocator().Allocate(3 * Vant::GetPageSize());
    ASSERT_NE(p, nullptr);
    Vant::PageAllocator other;
    other.Free(p);
    EXPECT_EQ(Vant::PageAllocator::GetRegionSize(p), 0u);
    // Already released, unknown and null pointers are ignored.
    other.Free(p);
    int local = 0;
    other.Free(&local);
    other.Free(nullptr);
}

} // namespace
