#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/TreeNodeAllocator.h"

namespace TreeNodeAllocatorTest {

using Vant::PTree;

// Wide enough to fill many chunks, with values past the strings' inline buffer.
PTree Built(const std::string& prefix, int count) {
    PTree tree;
    for (int i = 0; i < count; ++i) {
        PTree& child = tree.AddChild(Vant::UtfStringView((prefix + std::to_string(i)).c_str()),
                                     "a value long enough to leave the inline buffer");
        child.AddChild("nested", Vant::UtfStringView(std::to_string(i).c_str()));
    }
    return tree;
}

std::string Keys(const PTree& tree) {
    std::string keys;
    for (const PTree::Entry& entry : tree)
        keys.append(entry.first.data(), entry.first.size()).append(",");
    return keys;
}

// Nodes are filled into chunks per thread and freed on any thread; a chunk must outlive every
// node in it, whichever thread drops the last one (the sanitizer build sees a chunk freed too
// early, and the leak check one never freed).
TEST(TreeNodeAllocator, TreesMoveBetweenThreadsAndAreEditedAndFreedThere) {
    PTree first;
    PTree second;
    std::thread([&] { first = Built("a", 3000); }).join();
    std::thread([&] { second = Built("b", 2000); }).join();

    // Children of one tree go into the other and half of them away again, on a third thread.
    std::thread([&] {
        for (PTree::Entry& entry : second)
            first.AddChild(entry.first, std::move(entry.second));
        second.Clear();
        for (auto it = first.begin(); it != first.end();)
            it = (it->first.data()[0] == 'b' && it->second.GetInt("nested", -1) % 2 == 1) ? first.RemoveChild(it)
                                                                                          : std::next(it);
    }).join();

    EXPECT_EQ(first.GetChildCount(), 4000u);
    EXPECT_EQ(first.GetString("a2999/nested", ""), Vant::UtfString("2999"));
    EXPECT_EQ(first.GetString("b1998/nested", ""), Vant::UtfString("1998"));
    EXPECT_FALSE(first.HasChild("b1999"));

    // A copy made here, the original freed on another thread.
    PTree copy(first);
    std::thread([&] { first.Clear(); }).join();
    EXPECT_EQ(copy.GetChildCount(), 4000u);
    EXPECT_EQ(Keys(copy).substr(0, 9), "a0,a1,a2,");
}

TEST(TreeNodeAllocator, BlocksOfAnySizeAndAlignmentUpToACacheLine) {
    std::vector<std::pair<void*, std::size_t>> blocks;
    for (std::size_t bytes : {std::size_t(0), std::size_t(1), std::size_t(168), std::size_t(32 * 1024 - 128),
                              std::size_t(32 * 1024 - 127), std::size_t(100000)}) {
        for (std::size_t alignment : {1u, 8u, 16u, 64u}) {
            void* block = Vant::TreeNodeHeap::Allocate(bytes, alignment);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignment, 0u) << bytes << " / " << alignment;
            std::memset(block, 0x5A, bytes);
            blocks.emplace_back(block, bytes);
        }
    }
    // Freed out of order: every other block, then the rest.
    for (std::size_t i = 0; i < blocks.size(); i += 2)
        Vant::TreeNodeHeap::Free(blocks[i].first, blocks[i].second);
    for (std::size_t i = 1; i < blocks.size(); i += 2)
        Vant::TreeNodeHeap::Free(blocks[i].first, blocks[i].second);

    EXPECT_THROW(Vant::TreeNodeHeap::Allocate(16, 128), std::bad_alloc);
    Vant::TreeNodeAllocator<std::uint64_t> allocator;
    EXPECT_THROW(allocator.allocate(~std::size_t(0) / 4), std::bad_alloc);
}

} // namespace TreeNodeAllocatorTest
