#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/vant/entity/ComponentIdRegistry.h"
#include "engine/vant/entity/ComponentMask.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"

namespace {

using Vant::ComponentIdRegistry;
using Vant::ComponentMask;
using Vant::TypeHash;
using VantTest::Mask;

std::vector<std::uint32_t> Ids(const ComponentMask& mask) {
    std::vector<std::uint32_t> ids;
    mask.ForEach([&](std::uint32_t id) { ids.push_back(id); });
    return ids;
}

TEST(ComponentMask, IdsMapToWordBitsUpTo255AndThe256thThrows) {
    ComponentMask mask;
    for (std::uint32_t id : {0u, 63u, 64u, 130u, 255u})
        mask.Set(id);
    EXPECT_EQ(mask.GetWord(0), (1ull << 0) | (1ull << 63));
    EXPECT_EQ(mask.GetWord(1), 1ull);
    EXPECT_EQ(mask.GetWord(2), 1ull << 2);
    EXPECT_EQ(mask.GetWord(3), 1ull << 63);
    EXPECT_EQ(Ids(mask), (std::vector<std::uint32_t>{0, 63, 64, 130, 255})) << "walked in ascending order";
    EXPECT_EQ(mask.Count(), 5u);

    for (std::uint32_t bad : {256u, 1000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(bad);
        try {
            mask.Set(bad);
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "invalid bitset position");
        }
        EXPECT_THROW(mask.Test(bad), std::out_of_range);
        EXPECT_THROW(mask.Reset(bad), std::out_of_range);
    }
    EXPECT_EQ(mask.Count(), 5u) << "a refused id changes nothing";
    EXPECT_EQ(ComponentMask::Full().Count(), 256u);
}

TEST(ComponentMask, IncludeExcludeAndChangeOperations) {
    struct Case {
        ComponentMask m, include, exclude;
        bool matches;
    };
    const Case cases[] = {
        {Mask({1, 2}), Mask({1}), Mask({}), true},
        {Mask({1, 2}), Mask({1}), Mask({2}), false},
        {Mask({1, 2}), Mask({1, 3}), Mask({}), false},
        {Mask({1}), Mask({1}), Mask({1}), true}, // an id in both counts as included
        {Mask({}), Mask({}), Mask({5}), true},
        {Mask({5, 200}), Mask({200}), Mask({7, 100}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.m.Matches(c.include, c.exclude), c.matches) << Ids(c.m).size() << " ids";
        if (c.exclude.IsEmpty()) {
            EXPECT_EQ(c.m.Matches(c.include, c.exclude), c.m.ContainsAll(c.include)) << "empty exclude = contains all";
        }
    }
    EXPECT_TRUE(Mask({}).ContainsAll(Mask({})));
    EXPECT_TRUE(Mask({3}).ContainsAll(Mask({})));

    const ComponentMask old = Mask({1, 2, 70});
    const ComponentMask next = Mask({2, 70, 71});
    EXPECT_EQ(next.AddedSince(old), Mask({71}));
    EXPECT_EQ(old.AddedSince(next), Mask({1})) << "removed by the change";
    EXPECT_TRUE(Mask({}).IsEmpty());
    EXPECT_NE(old, next);
}

TEST(ComponentIdRegistry, IdsFollowFirstRequestAndHashesComeBack) {
    ComponentIdRegistry registry;
    // Unsigned order: 0x80000000 sorts after 0x7FFFFFFF.
    const std::uint32_t hashes[] = {0x80000000u, 0x7FFFFFFFu, 0x00000001u, 0xFFFFFFFEu, 0x12345678u};
    for (std::uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(registry.GetOrAddId(TypeHash(hashes[i])), i);
    EXPECT_EQ(registry.GetNextId(), 5u);
    for (std::uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(registry.GetOrAddId(TypeHash(hashes[i])), i) << "asking again";
        EXPECT_EQ(Vant::ToUint(registry.GetTypeHash(i)), hashes[i]);
    }
    EXPECT_EQ(registry.GetNextId(), 5u) << "known hashes do not move the counter";
    EXPECT_EQ(Vant::ToUint(registry.GetTypeHash(5)), 0xFFFFFFFFu);
    EXPECT_EQ(Vant::ToUint(registry.GetTypeHash(0xFFFFFFFFu)), 0xFFFFFFFFu);
    for (std::uint32_t miss : {0u, 42u, 0x7FFFFFFEu, 0xFFFFFFFFu})
        EXPECT_EQ(registry.FindId(TypeHash(miss)), ComponentIdRegistry::kNoId) << miss;
    EXPECT_EQ(registry.GetNextId(), 5u) << "a miss adds nothing";

    ComponentIdRegistry copy(registry);
    EXPECT_EQ(copy.GetOrAddId(TypeHash(hashes[3])), 3u);
    EXPECT_EQ(copy.GetOrAddId(TypeHash(99)), 5u);
    EXPECT_EQ(registry.FindId(TypeHash(99)), ComponentIdRegistry::kNoId) << "copies are independent";
}

TEST(ComponentIdRegistry, RegistersPastTwoHundredFiftySix) {
    // The registry sets no bound; masks refuse such ids later.
    ComponentIdRegistry registry;
    for (std::uint32_t i = 0; i < 300; ++i)
        EXPECT_EQ(registry.GetOrAddId(TypeHash(i * 2654435761u)), i);
    EXPECT_EQ(registry.GetOrAddId(TypeHash(256 * 2654435761u)), 256u);
    ComponentMask mask;
    EXPECT_THROW(mask.Set(registry.GetOrAddId(TypeHash(256 * 2654435761u))), std::out_of_range);
}

TEST(ComponentIdRegistry, LookupsRunWhileOtherThreadsAddTypes) {
    ComponentIdRegistry registry;
    std::vector<std::uint32_t> known;
    for (std::uint32_t i = 0; i < 64; ++i) {
        known.push_back(0x9E3779B9u * (i + 1));
        registry.GetOrAddId(TypeHash(known.back()));
    }
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&, r] {
            std::uint32_t i = static_cast<std::uint32_t>(r);
            while (!stop.load(std::memory_order_relaxed)) {
                const std::uint32_t k = i++ % known.size();
                if (registry.FindId(TypeHash(known[k])) != k || registry.GetOrAddId(TypeHash(known[k])) != k)
                    wrong.fetch_add(1);
            }
        });
    }
    // Two adders ask for overlapping new types: every type gets one id.
    std::vector<std::uint32_t> idsA(200), idsB(200);
    std::thread adderA([&] {
        for (std::uint32_t i = 0; i < 200; ++i)
            idsA[i] = registry.GetOrAddId(TypeHash(0x1000u + i));
    });
    std::thread adderB([&] {
        for (std::uint32_t i = 0; i < 200; ++i)
            idsB[i] = registry.GetOrAddId(TypeHash(0x1000u + 199 - i));
    });
    adderA.join();
    adderB.join();
    stop = true;
    for (std::thread& t : readers)
        t.join();

    EXPECT_EQ(wrong.load(), 0);
    std::set<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < 200; ++i) {
        EXPECT_EQ(idsA[i], idsB[199 - i]) << "one id per type";
        ids.insert(idsA[i]);
    }
    EXPECT_EQ(ids.size(), 200u);
    EXPECT_EQ(*ids.begin(), 64u);
    EXPECT_EQ(*ids.rbegin(), 263u) << "ids stay dense";
    EXPECT_EQ(registry.GetCount(), 264u);
}

} // namespace
