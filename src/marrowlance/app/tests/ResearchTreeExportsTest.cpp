#include <gtest/gtest.h>

#include "marrowlance/app/ResearchTreeExports.h"

namespace ResearchTreeExportsTest {

TEST(ResearchTreeExports, ABuilderLaysOutWithTheResearchScreensNodeSize) {
    Marrowlance::ResearchTreeLineBuilder* builder = CreateResearchTreeLineBuilder();
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(AddResearchNode(builder, Vant::UtfString("armour"), {0.0f, 0.0f}), 0);
    EXPECT_EQ(AddResearchNode(builder, Vant::UtfString("drill"), {0.0f, 100.0f}), 1);
    EXPECT_EQ(AddResearchNode(builder, Vant::UtfString("armour"), {300.0f, 0.0f}), 0);
    EXPECT_EQ(AddResearchConnection(builder, 0, 1), 0);
    ResolveConnections(builder);

    Vant::Vector<Vant::Math::Vector2> points;
    points.push_back({1.0f, 1.0f});
    EXPECT_TRUE(GetConnectionPoints(builder, 0, points));
    // 36 x 36 nodes on a grid of 4: centres (20, 20) and (20, 120).
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (Vant::Math::Vector2{20.0f, 36.0f}));
    EXPECT_EQ(points[1], (Vant::Math::Vector2{20.0f, 104.0f}));
    EXPECT_TRUE(GetConnectionPoints(builder, 3, points));
    EXPECT_TRUE(points.empty());
    DestroyResearchTreeLineBuilder(builder);
}

TEST(ResearchTreeExports, ANullBuilderIsAnsweredWithoutACrash) {
    Vant::Vector<Vant::Math::Vector2> points;
    points.push_back({1.0f, 1.0f});
    EXPECT_EQ(AddResearchNode(nullptr, Vant::UtfString("armour"), {0.0f, 0.0f}), -1);
    EXPECT_EQ(AddResearchConnection(nullptr, 0, 1), -1);
    ResolveConnections(nullptr);
    EXPECT_FALSE(GetConnectionPoints(nullptr, 0, points));
    EXPECT_TRUE(points.empty());
    DestroyResearchTreeLineBuilder(nullptr);
}

} // namespace ResearchTreeExportsTest
