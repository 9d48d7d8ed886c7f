#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <set>
#include <thread>
#include <vector>

#include "vuz/vant/base/StaticList.h"

namespace {

using Vant::StaticList;
using Vant::StaticListNode;

struct NumberedNode : StaticListNode {
    explicit NumberedNode(int n) : number(n) {}
    int number;
};

std::vector<int> Numbers(const StaticListNode* first) {
    std::vector<int> out;
    for (const StaticListNode* node = first; node; node = node->GetNext())
        out.push_back(static_cast<const NumberedNode*>(node)->number);
    return out;
}

TEST(StaticList, KeepsAppendOrderAndStartsAFreshChainAfterTakingAll) {
    static constinit StaticList list;
    const NumberedNode a(1), b(2), c(3), d(4);
    list.Append(a);
    list.Append(b);
    list.Append(c);
    EXPECT_EQ(Numbers(list.GetFirst()), (std::vector<int>{1, 2, 3}));

    const StaticListNode* taken = list.TakeAll();
    EXPECT_EQ(list.GetFirst(), nullptr);
    list.Append(d);
    // The taken chain is not extended by later appends.
    EXPECT_EQ(Numbers(taken), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Numbers(list.GetFirst()), (std::vector<int>{4}));
    EXPECT_EQ(list.TakeAll(), &d);
}

TEST(StaticList, AppendsFromThreadsWhileAnotherTakesLoseNothing) {
    StaticList list;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    std::vector<std::deque<NumberedNode>> nodes(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kPerThread; ++i)
            nodes[t].emplace_back(t * kPerThread + i);
    }
    std::multiset<int> seen;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (const NumberedNode& node : nodes[t])
                list.Append(node);
            --running;
        });
    while (running > 0)
        for (int n : Numbers(list.TakeAll()))
            seen.insert(n);
    for (std::thread& thread : threads)
        thread.join();
    for (int n : Numbers(list.TakeAll()))
        seen.insert(n);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), seen.size());
}

} // namespace
