#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/base/tests/CountingAllocator.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/UnorderedSet.h"

namespace {

TEST(MixHash64, MatchesTheIntegerMix) {
    struct Case {
        std::uint64_t key;
        std::uint64_t mixed;
    };
    const Case cases[] = {
        {0, 0x77cfa1eef01bca90ull},
        {1, 0x5bca7c69b794f8ceull},
        {2, 0xb795033f6f2a0674ull},
        {0xFFFFFFFFull, 0x36d5a7acfe812f64ull},
        {0x8F3184BCull, 0xc7011a5b03d9ef69ull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vant::MixHash64(c.key), c.mixed) << c.key;
}

// Reference for the node list: runs of equal buckets. A key for an empty bucket starts a run at the
// front of the list, otherwise it goes to the front of its run. Growth walks the old list: a node
// whose new bucket has no run yet starts one at the end, else it goes to the front of its run.
class ReferenceOrder {
public:
    void Insert(std::uint64_t key) {
        for (auto& run : m_runs)
            if (std::find(run.keys.begin(), run.keys.end(), key) != run.keys.end())
                return;
        if (m_size + 1 > m_buckets) {
            std::size_t wanted = std::max(m_size + 1, m_size + (m_size >> 1)) + 1;
            std::size_t count = 4;
            while (count < wanted)
                count <<= 1;
            if (count != m_buckets) {
                std::vector<std::uint64_t> old = Order();
                m_buckets = count;
                m_runs.clear();
                for (std::uint64_t k : old) {
                    Run* run = Find(Bucket(k));
                    if (run)
                        run->keys.insert(run->keys.begin(), k);
                    else
                        m_runs.push_back({Bucket(k), {k}});
                }
            }
        }
        Run* run = Find(Bucket(key));
        if (run)
            run->keys.insert(run->keys.begin(), key);
        else
            m_runs.insert(m_runs.begin(), Run{Bucket(key), {key}});
        ++m_size;
    }
    std::vector<std::uint64_t> Order() const {
        std::vector<std::uint64_t> order;
        for (const auto& run : m_runs)
            order.insert(order.end(), run.keys.begin(), run.keys.end());
        return order;
    }
    std::size_t Buckets() const { return m_buckets; }

private:
    struct Run {
        std::size_t bucket;
        std::vector<std::uint64_t> keys;
    };
    std::size_t Bucket(std::uint64_t key) const { return Vant::MixHash64(key) & (m_buckets - 1); }
    Run* Find(std::size_t bucket) {
        for (auto& run : m_runs)
            if (run.bucket == bucket)
                return &run;
        return nullptr;
    }
    std::vector<Run> m_runs;
    std::size_t m_buckets = 16;
    std::size_t m_size = 0;
};

template <class Map> std::vector<std::uint64_t> KeysInOrder(const Map& map) {
    std::vector<std::uint64_t> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

TEST(UnorderedMap, IterationOrderOfAFixedInsertionSequenceIsPinned) {
    // Seeded map generation draws numbers per entry in this order: it must never change.
    Vant::UnorderedMap<std::uint32_t, int> map;
    for (std::uint32_t key = 1; key <= 16; ++key)
        map[key] = int(key);
    EXPECT_EQ(KeysInOrder(map), (std::vector<std::uint64_t>{12, 10, 9, 14, 8, 7, 16, 15, 6, 5, 13, 4, 3, 11, 2, 1}));
    for (std::uint32_t key = 17; key <= 20; ++key)
        map[key] = int(key);
    EXPECT_EQ(map.bucket_count(), 32u);
    EXPECT_EQ(KeysInOrder(map),
              (std::vector<std::uint64_t>{19, 18, 17, 12, 10, 9, 14, 8, 20, 7, 16, 6, 15, 5, 4, 13, 3, 2, 11, 1}));
}

TEST(UnorderedMap, IterationOrderFollowsTheNodeListRuleAcrossGrowth) {
    std::mt19937_64 random(12345);
    for (int round = 0; round < 4; ++round) {
        Vant::UnorderedMap<std::uint64_t, int> map;
        ReferenceOrder reference;
        for (int i = 0; i < 300; ++i) {
            const std::uint64_t key = random() % 1000;
            map.try_emplace(key, i);
            reference.Insert(key);
            ASSERT_EQ(map.bucket_count(), reference.Buckets()) << i;
        }
        EXPECT_EQ(KeysInOrder(map), reference.Order()) << round;
    }
}

TEST(UnorderedMap, StartsWithSixteenBucketsAndDoublesPastLoadFactorOne) {
    Vant::UnorderedMap<int, int> map;
    EXPECT_EQ(map.bucket_count(), 16u);
    EXPECT_FLOAT_EQ(map.max_load_factor(), 1.0f);
    struct Step {
        int size;
        std::size_t buckets;
    };
    const Step steps[] = {{16, 16}, {17, 32}, {32, 32}, {33, 64}, {64, 64}, {65, 128}, {1000, 1024}, {1025, 2048}};
    int inserted = 0;
    for (const Step& step : steps) {
        while (inserted < step.size) {
            map.emplace(inserted, inserted);
            ++inserted;
        }
        EXPECT_EQ(map.bucket_count(), step.buckets) << step.size;
    }
    map.clear();
    EXPECT_EQ(map.bucket_count(), 2048u); // clear keeps the bucket array
}

TEST(UnorderedMap, TryEmplaceLeavesAnUntakenValueWithTheCaller) {
    Vant::UnorderedMap<std::uint32_t, std::unique_ptr<int>> queues;
    auto first = std::make_unique<int>(1);
    auto [it, inserted] = queues.try_emplace(7u, std::move(first));
    EXPECT_TRUE(inserted);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(*it->second, 1);

    auto second = std::make_unique<int>(2);
    auto [again, insertedAgain] = queues.try_emplace(7u, std::move(second));
    EXPECT_FALSE(insertedAgain);
    EXPECT_EQ(again, it);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(*second, 2);
    EXPECT_EQ(*queues[7u], 1);
}

TEST(UnorderedMap, ElementsStayInPlaceWhileOtherKeysArrive) {
    Vant::UnorderedMap<int, int> map;
    int* first = &map[1];
    for (int i = 2; i < 5000; ++i)
        map[i] = i;
    EXPECT_EQ(first, &map[1]);
    EXPECT_EQ(map.erase(1), 1u);
    EXPECT_EQ(map.erase(1), 0u);
    EXPECT_EQ(map.find(1), map.end());
}

struct Counted {
    explicit Counted(int* live) : live(live) { ++*live; }
    virtual ~Counted() { --*live; }
    int* live;
};

TEST(UnorderedMap, ClearOwnedDestroysTheValuesAndGivesBackTheBuckets) {
    int live = 0;
    VantTest::CountingAllocator counter;
    using A = VantTest::CountingStlAllocator<std::pair<const std::uint32_t, std::unique_ptr<Counted>>>;
    Vant::UnorderedMap<std::uint32_t, std::unique_ptr<Counted>, Vant::StlHash<std::uint32_t>,
                       std::equal_to<std::uint32_t>, A>
        map{A(&counter)};
    for (std::uint32_t i = 0; i < 40; ++i)
        map.try_emplace(i, std::make_unique<Counted>(&live));
    EXPECT_EQ(live, 40);
    map.ClearOwned();
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.bucket_count(), 16u);
    EXPECT_EQ(counter.Live(), 0u);
    EXPECT_EQ(counter.ForeignFrees(), 0u);
    map.try_emplace(1u, std::make_unique<Counted>(&live));
    EXPECT_EQ(live, 1);
}

TEST(UnorderedMap, CopiesKeepTheOrderAndTheAllocator) {
    VantTest::CountingAllocator counter;
    using A = VantTest::CountingStlAllocator<std::pair<const int, int>>;
    using MapType = Vant::UnorderedMap<int, int, Vant::StlHash<int>, std::equal_to<int>, A>;
    {
        MapType map{A(&counter)};
        for (int i = 0; i < 100; ++i)
            map[i * 31] = i;
        MapType copy(map);
        EXPECT_EQ(copy.get_allocator().Get(), &counter);
        EXPECT_EQ(copy.size(), map.size());
        for (const auto& [key, value] : map)
            EXPECT_EQ(copy.at(key), value);
        MapType moved(std::move(copy));
        EXPECT_EQ(moved.size(), 100u);
    }
    EXPECT_EQ(counter.Live(), 0u);
    EXPECT_EQ(counter.ForeignFrees(), 0u);
}

TEST(UnorderedMap, TextKeysAreBucketedByTheirNameHash) {
    EXPECT_EQ(Vant::StlHash<Vant::UtfString>()(Vant::UtfString(Vant::UtfStringView("System"))), 0x8F3184BCu);
    EXPECT_EQ(Vant::StlHash<Vant::UtfStringView>()(Vant::UtfStringView("System")), 0x8F3184BCu);
    EXPECT_EQ(Vant::StlHash<Vant::IdString>()(Vant::IdString(Vant::UtfStringView("System"))), 0x8F3184BCu);

    Vant::UnorderedMap<Vant::UtfString, int> map;
    ReferenceOrder reference;
    const char* names[] = {"System",
                           "gui",
                           "audio",
                           "octree_system",
                           "NavigationGraph",
                           "graphics_proxy_manager",
                           "a",
                           "",
                           "\xC3\xA9t\xC3\xA9",
                           "System2",
                           "global_allocator",
                           "TaskScheduler",
                           "Random",
                           "Color",
                           "Quaternion",
                           "String",
                           "uint",
                           "int64",
                           "float",
                           "bool"};
    for (int i = 0; i < int(std::size(names)); ++i) {
        map.try_emplace(Vant::UtfString(Vant::UtfStringView(names[i])), i);
        reference.Insert(Vant::StringHash::CalcHash(Vant::UtfStringView(names[i])));
    }
    std::vector<std::uint64_t> hashes;
    for (const auto& entry : map)
        hashes.push_back(Vant::StringHash::CalcHash(entry.first));
    EXPECT_EQ(hashes, reference.Order());
    EXPECT_EQ(map.bucket_count(), 32u);
    EXPECT_EQ(map.at(Vant::UtfString(Vant::UtfStringView("octree_system"))), 3);
}

TEST(UnorderedSet, InsertReportsNewKeysAndIteratesInNodeListOrder) {
    Vant::UnorderedSet<std::uint64_t> set;
    ReferenceOrder reference;
    for (std::uint64_t key : {5ull, 1ull, 5ull, 0x100000000ull, 77ull, 1ull}) {
        const bool expectNew = std::find(set.begin(), set.end(), key) == set.end();
        EXPECT_EQ(set.insert(key).second, expectNew) << key;
        reference.Insert(key);
    }
    EXPECT_EQ(set.size(), 4u);
    EXPECT_EQ(std::vector<std::uint64_t>(set.begin(), set.end()), reference.Order());
    EXPECT_EQ(set.count(0x100000000ull), 1u);
    EXPECT_EQ(set.count(0), 0u);
}

} // namespace
