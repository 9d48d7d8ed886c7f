#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "vuz/vant/base/tests/CountingAllocator.h"
#include "vuz/vant/compat/Vector.h"

namespace {

// An allocator that can address only four elements, to reach the growth limit cheaply.
template <class T> struct FourElementAllocator : Vant::StlAllocatorProxy<T> {
    using Vant::StlAllocatorProxy<T>::StlAllocatorProxy;
    FourElementAllocator() = default;
    template <class U> FourElementAllocator(const FourElementAllocator<U>&) noexcept {}
    std::size_t max_size() const noexcept { return 4; }
    template <class U> struct rebind { using other = FourElementAllocator<U>; };
};

// Core that counts what comes back to it, then hands it on.
class CountingCore : public Vant::AllocatorCore {
public:
    void Free(void* pointer) override {
        if (pointer)
            ++frees;
        Vant::AllocatorCore::Free(pointer);
    }
    int frees = 0;
};

TEST(Vector, GrowsByEightFifthsOfTheCapacity) {
    Vant::Vector<int> v;
    std::vector<std::size_t> capacities;
    for (int i = 0; i < 400; ++i) {
        v.push_back(i);
        if (capacities.empty() || capacities.back() != v.capacity())
            capacities.push_back(v.capacity());
    }
    const std::vector<std::size_t> expected = {1, 2, 3, 4, 6, 9, 14, 22, 35, 56, 89, 142, 227, 363, 580};
    EXPECT_EQ(capacities, expected);
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(v[i], i);
}

TEST(Vector, GrowthPastTheAllocatorMaximumThrowsAndKeepsTheContents) {
    Vant::Vector<std::string, FourElementAllocator<std::string>> v;
    for (int i = 0; i < 4; ++i)
        v.push_back(std::to_string(i));
    EXPECT_EQ(v.capacity(), 4u);
    try {
        v.push_back("4");
        FAIL() << "no length error";
    } catch (const std::length_error& error) {
        EXPECT_STREQ(error.what(), "get_next_capacity, allocator's max size reached");
    }
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[3], "3");
    EXPECT_THROW(v.reserve(5), std::length_error);
}

TEST(Vector, AtOutsideTheElementsThrowsOutOfRange) {
    Vant::Vector<int> v{1, 2, 3};
    EXPECT_EQ(v.at(2), 3);
    for (std::size_t index : {std::size_t(3), std::size_t(4), std::numeric_limits<std::size_t>::max()}) {
        try {
            (void)v.at(index);
            FAIL() << index;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "vector::at out of range");
        }
    }
    const Vant::Vector<int> empty;
    EXPECT_THROW((void)empty.at(0), std::out_of_range);
}

TEST(Vector, EraseMovesLaterElementsDownAndClearKeepsTheCapacity) {
    Vant::Vector<std::string> v{"a", "b", "c", "d"};
    const std::size_t capacity = v.capacity();
    v.erase(v.begin() + 1);
    EXPECT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], "a");
    EXPECT_EQ(v[1], "c");
    EXPECT_EQ(v[2], "d");
    v.clear();
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(v.capacity(), capacity);
}

TEST(Vector, StorageGoesBackToTheCoreOfItsProxy) {
    CountingCore core;
    {
        Vant::Vector<int> v{Vant::StlAllocatorProxy<int>(&core)};
        for (int i = 0; i < 20; ++i)
            v.push_back(i); // arrays of 1, 2, 3, 4, 6, 9, 14, 22
        EXPECT_EQ(core.frees, 7);
    }
    EXPECT_EQ(core.frees, 8);
}

TEST(Vector, MovingTakesTheBufferAndCopyingUsesTheSameAllocator) {
    VantTest::CountingAllocator counter;
    using Alloc = VantTest::CountingStlAllocator<int>;
    {
        Vant::Vector<int, Alloc> v{Alloc(&counter)};
        v.assign({1, 2, 3});
        const int* data = v.data();
        Vant::Vector<int, Alloc> moved(std::move(v));
        EXPECT_EQ(moved.data(), data);
        EXPECT_TRUE(v.empty());
        Vant::Vector<int, Alloc> copy(moved);
        EXPECT_EQ(copy.get_allocator().Get(), &counter);
        EXPECT_EQ(counter.Live(), 2u);
    }
    EXPECT_EQ(counter.Live(), 0u);
    EXPECT_EQ(counter.ForeignFrees(), 0u);
}

} // namespace
