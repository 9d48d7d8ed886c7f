#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "vuz/vant/base/tests/CountingAllocator.h"
#include "vuz/vant/compat/Deque.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/compat/FlatSet.h"
#include "vuz/vant/compat/List.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/Set.h"

namespace {

using VantTest::CountingAllocator;
using VantTest::CountingStlAllocator;

TEST(FlatMap, KeepsKeysSortedAndAtOfAnAbsentKeyThrows) {
    Vant::FlatMap<std::uint32_t, float> weights;
    for (std::uint32_t key : {30u, 10u, 20u, 0xFFFFFFF0u})
        weights[key] = float(key);
    weights[10] += 1.0f; // present: no second entry
    ASSERT_EQ(weights.size(), 4u);
    std::vector<std::uint32_t> keys;
    for (const auto& [key, value] : weights)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{10, 20, 30, 0xFFFFFFF0u}));
    EXPECT_FLOAT_EQ(weights.at(10), 11.0f);

    try {
        (void)weights.at(15);
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "flat_map::at key not found");
    }
    const auto& constWeights = weights;
    EXPECT_THROW((void)constWeights.at(40), std::out_of_range);
    EXPECT_EQ(weights.size(), 4u);
}

TEST(FlatMap, FindForwardGivesTheEntryOrTheEnd) {
    Vant::FlatMap<std::uint32_t, std::uint64_t> amounts{{5, 50}, {1, 10}, {9, 90}};
    struct Case {
        std::uint32_t key;
        bool found;
        std::uint64_t value;
    };
    const Case cases[] = {{1, true, 10}, {5, true, 50}, {9, true, 90}, {0, false, 0}, {4, false, 0}, {10, false, 0}};
    for (const Case& c : cases) {
        auto it = amounts.FindForward(c.key);
        ASSERT_EQ(it != amounts.end(), c.found) << c.key;
        if (c.found) {
            EXPECT_EQ(it->second, c.value) << c.key;
        }
        const auto& constAmounts = amounts;
        EXPECT_EQ(constAmounts.FindForward(c.key) != constAmounts.end(), c.found) << c.key;
    }
    Vant::FlatMap<std::uint32_t, std::uint64_t> empty;
    EXPECT_EQ(empty.FindForward(1), empty.end());
}

TEST(FlatMap, EraseMovesLaterEntriesDownAndClearKeepsTheCapacity) {
    Vant::FlatMap<int, std::string> map{{1, "a"}, {2, "b"}, {3, "c"}};
    const std::size_t capacity = map.capacity();
    map.erase(map.begin());
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->second, "b");
    map.clear();
    EXPECT_EQ(map.capacity(), capacity);
}

TEST(FlatSet, InsertsAtTheLowerBoundUnlessPresent) {
    Vant::FlatSet<std::uint32_t> set;
    const std::uint32_t inputs[] = {7, 3, 0x80000000u, 3, 1, 7};
    const bool inserted[] = {true, true, true, false, true, false};
    for (std::size_t i = 0; i < std::size(inputs); ++i)
        EXPECT_EQ(set.insert(inputs[i]).second, inserted[i]) << i;
    // Unsigned order: the top-bit value is last.
    EXPECT_EQ(std::vector<std::uint32_t>(set.begin(), set.end()), (std::vector<std::uint32_t>{1, 3, 7, 0x80000000u}));
    set.erase(set.begin() + 1);
    EXPECT_EQ(std::vector<std::uint32_t>(set.begin(), set.end()), (std::vector<std::uint32_t>{1, 7, 0x80000000u}));
}

TEST(MapAndSet, IterateInKeyOrderAndKeepThePresentValue) {
    Vant::Map<std::string, int> map;
    EXPECT_TRUE(map.emplace("beta", 2).second);
    EXPECT_TRUE(map.emplace("alpha", 1).second);
    EXPECT_TRUE(map.emplace("al", 0).second);
    EXPECT_FALSE(map.emplace("beta", 99).second);
    EXPECT_EQ(map["beta"], 2);
    std::vector<std::string> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"al", "alpha", "beta"}));

    Vant::Set<std::uint32_t> set{9, 1, 0xFFFFFFFFu, 1};
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(*set.begin(), 1u);
    EXPECT_EQ(*set.rbegin(), 0xFFFFFFFFu);
}

TEST(Deque, BlocksHoldFiveHundredTwelveBytes) {
    // 128 four-byte elements fill one block, so the 129th element needs a second one.
    CountingAllocator counter;
    {
        Vant::Deque<std::uint32_t, CountingStlAllocator<std::uint32_t>> deque{
            CountingStlAllocator<std::uint32_t>(&counter)};
        deque.push_back(0);
        const std::size_t afterFirst = counter.Live();
        for (std::uint32_t i = 1; i < 127; ++i)
            deque.push_back(i);
        EXPECT_EQ(counter.Live(), afterFirst);
        deque.push_back(127);
        deque.push_back(128);
        EXPECT_EQ(counter.Live(), afterFirst + 1);
        for (std::uint32_t i = 0; i < 129; ++i)
            ASSERT_EQ(deque[i], i);
        deque.pop_front();
        EXPECT_EQ(deque.front(), 1u);
    }
    EXPECT_EQ(counter.Live(), 0u);
}

TEST(List, AppendsAtTheBackAndErasesInPlace) {
    Vant::List<int> list;
    for (int i = 0; i < 4; ++i)
        list.emplace_back(i);
    list.erase(std::next(list.begin()));
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{0, 2, 3}));
    Vant::List<int> copy(list);
    EXPECT_EQ(std::vector<int>(copy.begin(), copy.end()), (std::vector<int>{0, 2, 3}));
}

// Every container gives its memory back to the allocator that handed it out, and to no other.
template <class Fill> void ExpectOwnershipKept(const char* name, Fill fill) {
    CountingAllocator counter;
    fill(counter);
    EXPECT_GT(counter.Allocations(), 0u) << name;
    EXPECT_EQ(counter.Live(), 0u) << name;
    EXPECT_EQ(counter.ForeignFrees(), 0u) << name;
}

TEST(Containers, FreeThroughTheAllocatorThatGaveTheMemory) {
    ExpectOwnershipKept("flat map", [](CountingAllocator& counter) {
        using A = CountingStlAllocator<std::pair<int, std::string>>;
        Vant::FlatMap<int, std::string, std::less<int>, A> map{A(&counter)};
        for (int i = 0; i < 100; ++i)
            map[i * 7 % 101] = std::string(40, 'x');
        map.erase(map.begin());
        Vant::FlatMap<int, std::string, std::less<int>, A> copy(map);
    });
    ExpectOwnershipKept("map", [](CountingAllocator& counter) {
        using A = CountingStlAllocator<std::pair<const int, int>>;
        Vant::Map<int, int, std::less<int>, A> map{A(&counter)};
        for (int i = 0; i < 100; ++i)
            map[i] = i;
        map.erase(50);
        Vant::Map<int, int, std::less<int>, A> copy(map);
        copy.clear();
    });
    ExpectOwnershipKept("set", [](CountingAllocator& counter) {
        using A = CountingStlAllocator<int>;
        Vant::Set<int, std::less<int>, A> set{A(&counter)};
        for (int i = 0; i < 100; ++i)
            set.insert(i % 60);
        set.erase(set.begin());
    });
    ExpectOwnershipKept("list", [](CountingAllocator& counter) {
        using A = CountingStlAllocator<int>;
        Vant::List<int, A> list{A(&counter)};
        for (int i = 0; i < 100; ++i)
            list.push_back(i);
        list.erase(list.begin());
    });
    ExpectOwnershipKept("deque", [](CountingAllocator& counter) {
        using A = CountingStlAllocator<int>;
        Vant::Deque<int, A> deque{A(&counter)};
        for (int i = 0; i < 1000; ++i)
            deque.push_back(i);
        deque.erase(deque.begin() + 500);
        deque.clear();
    });
    ExpectOwnershipKept("flat set", [](CountingAllocator& counter) {
        using A = CountingStlAllocator<int>;
        Vant::FlatSet<int, std::less<int>, A> set{A(&counter)};
        for (int i = 0; i < 100; ++i)
            set.insert(100 - i);
    });
}

} // namespace
