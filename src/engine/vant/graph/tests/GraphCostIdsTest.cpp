#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "engine/vant/graph/navigation/GraphCostIds.h"

namespace GraphCostIdsTest {

using Vant::GraphCostIds;

// The table is process-wide: the cases that fill it run in a child process of their own.
void FillToTheLimit() {
    for (std::uint32_t i = 0; i < GraphCostIds::kMaxIds; ++i) {
        const std::string name = "cost_" + std::to_string(i);
        if (GraphCostIds::GetOrCreateId(name.c_str()) != i || GraphCostIds::GetOrCreateId(name.c_str()) != i)
            std::_Exit(10 + static_cast<int>(i));
        if (std::string(GraphCostIds::GetName(i).c_str()) != name)
            std::_Exit(3);
    }
    if (!GraphCostIds::FindId("cost_31") || *GraphCostIds::FindId("cost_31") != 31 || GraphCostIds::FindId("x"))
        std::_Exit(4);
}

void RegisterThirtyThree() {
    dup2(2, 1);
    FillToTheLimit();
    GraphCostIds::GetOrCreateId("one_too_many");
}

void NameOfAnUnknownId() {
    dup2(2, 1);
    GraphCostIds::GetOrCreateId("path_blocker");
    GraphCostIds::GetName(7);
}

TEST(GraphCostIdsDeathTest, IdsRunFromZeroToThirtyOneAndTheRestIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Ids 0..31 in order, repeated names keep theirs, names read back.
    EXPECT_EXIT(
        {
            FillToTheLimit();
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_DEATH(RegisterThirtyThree(), "VANT_ABORT\\( ms_typeCount < 32 \\)");
    EXPECT_DEATH(NameOfAnUnknownId(), "VANT_ABORT\\( it != ms_typeNames.end\\(\\) \\)");
}

} // namespace GraphCostIdsTest
