#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vuz/vant/compat/SmallVector.h"

namespace {

bool IsInline(const void* data, const void* vector, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    const auto* v = static_cast<const unsigned char*>(vector);
    return p >= v && p < v + bytes;
}

TEST(SmallVector, GrowsToTwiceTheCapacityPlusOneOffItsInlineRoom) {
    Vant::SmallVector<std::string, 2> v;
    EXPECT_EQ(v.capacity(), 2u);
    EXPECT_TRUE(IsInline(v.data(), &v, sizeof(v)));
    std::vector<std::size_t> capacities;
    for (int i = 0; i < 30; ++i) {
        v.push_back(std::to_string(i));
        if (capacities.empty() || capacities.back() != v.capacity())
            capacities.push_back(v.capacity());
    }
    EXPECT_EQ(capacities, (std::vector<std::size_t>{2, 5, 11, 23, 47}));
    EXPECT_FALSE(IsInline(v.data(), &v, sizeof(v)));
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(v[i], std::to_string(i));

    v.erase(v.begin());
    EXPECT_EQ(v.front(), "1");
    EXPECT_EQ(v.size(), 29u);
}

TEST(SmallVector, GrowsToTheNeededSizeWhenThatIsLarger) {
    Vant::SmallVector<std::uint32_t, 4> v;
    const std::uint32_t cells[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    v.insert(v.begin(), std::begin(cells), std::end(cells));
    EXPECT_EQ(v.capacity(), 12u);
    v.insert(v.begin() + 1, 99u);
    EXPECT_EQ(v.capacity(), 25u);
    EXPECT_EQ(v[1], 99u);
    EXPECT_EQ(v[2], 2u);
}

TEST(SmallVector, MoveTakesAHeapBufferAndLeavesTheSourceEmpty) {
    Vant::SmallVector<int, 2> heap{1, 2, 3};
    const int* buffer = heap.data();
    Vant::SmallVector<int, 2> target;
    target = std::move(heap);
    EXPECT_EQ(target.data(), buffer);
    EXPECT_TRUE(heap.empty());

    Vant::SmallVector<int, 2> small{7};
    Vant::SmallVector<int, 2> other;
    other = std::move(small);
    EXPECT_TRUE(IsInline(other.data(), &other, sizeof(other)));
    EXPECT_EQ(other[0], 7);
}

struct Kilobyte {
    char bytes[1024];
};

TEST(SmallVectorDeathTest, ABufferThatCannotBeHadEndsTheProcess) {
    Vant::SmallVector<Kilobyte, 1> v;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator stops the process itself before the C heap can answer null.
    EXPECT_DEATH(v.reserve(0xFFFFFFF0u), "");
#else
    EXPECT_DEATH(v.reserve(0xFFFFFFF0u), "LLVM ERROR: out of memory\nAllocation failed");
#endif
}

TEST(SmallVectorDeathTest, GrowingPastTheLargest32BitCountEndsTheProcess) {
    Vant::SmallVector<int, 1> v;
    EXPECT_DEATH(v.reserve(std::size_t(1) << 32), "SmallVector");
}

} // namespace
