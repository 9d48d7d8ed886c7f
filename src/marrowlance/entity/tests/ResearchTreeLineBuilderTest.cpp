#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marrowlance/entity/research/ResearchTreeLineBuilder.h"

namespace ResearchTreeLineBuilderTest {

using Marrowlance::ResearchTreeLineBuilder;
using Vant::Math::Vector2;
using Points = std::vector<Vector2>;

// Node 36 x 36, grid step 4: a node placed at grid position (x, y) is centred on the snapped
// (x + 18, y + 18); lines leave 15 below the centre and enter 15 above it, snapped.
ResearchTreeLineBuilder MakeBuilder() { return ResearchTreeLineBuilder(36.0f, 36.0f, 4.0f); }

Points Route(const ResearchTreeLineBuilder& builder, std::int32_t connection) {
    Vant::Vector<Vector2> points;
    points.push_back({-1.0f, -1.0f}); // replaced, never appended to
    builder.GetConnectionPoints(connection, points);
    return Points(points.begin(), points.end());
}

std::string Text(const Points& points) {
    std::string text;
    for (const Vector2& point : points)
        text += "(" + std::to_string(static_cast<int>(point.x)) + "," + std::to_string(static_cast<int>(point.y)) + ")";
    return text;
}

TEST(ResearchTreeLineBuilder, NodesAreSnappedToTheGridAndKeptByName) {
    ResearchTreeLineBuilder builder = MakeBuilder();
    EXPECT_EQ(builder.AddNode("armour", {0.0f, 0.0f}), 0);
    EXPECT_EQ(builder.AddNode("drill", {100.0f, 101.0f}), 1);
    EXPECT_EQ(builder.AddNode("armour", {500.0f, 500.0f}), 0) << "an existing name keeps its index";
    EXPECT_EQ(builder.GetNodeCount(), 2u);
    // 18 / 4 = 4.5 goes away from zero; 119 / 4 = 29.75 to the nearest.
    EXPECT_EQ(builder.GetNode(0).centre, (Vector2{20.0f, 20.0f})) << "and its centre";
    EXPECT_EQ(builder.GetNode(1).centre, (Vector2{120.0f, 120.0f}));
    EXPECT_EQ(builder.Snap(-2.0f), -4.0f);
    EXPECT_EQ(builder.Snap(-1.9f), -0.0f);
}

TEST(ResearchTreeLineBuilder, ANodeStraightBelowGetsATwoPointLine) {
    ResearchTreeLineBuilder builder = MakeBuilder();
    builder.AddNode("a", {0.0f, 0.0f});
    builder.AddNode("b", {0.0f, 100.0f});
    EXPECT_EQ(builder.AddConnection(0, 1), 0);
    builder.ResolveConnections();
    EXPECT_EQ(Text(Route(builder, 0)), "(20,36)(20,104)");
    EXPECT_TRUE(builder.GetNode(0).straightOut);
    EXPECT_TRUE(builder.GetNode(1).straightIn);
}

TEST(ResearchTreeLineBuilder, LinesSharingASideFanOutAndTheirCrossingsStepUpWhereTheyWouldMeet) {
    ResearchTreeLineBuilder builder = MakeBuilder();
    builder.AddNode("source", {0.0f, 0.0f});
    builder.AddNode("far", {300.0f, 100.0f});
    builder.AddNode("near", {100.0f, 100.0f});
    builder.AddNode("middle", {200.0f, 100.0f});
    // Added far first: the nearest target still gets the port at the centre.
    builder.AddConnection(0, 1);
    builder.AddConnection(0, 2);
    builder.AddConnection(0, 3);
    builder.ResolveConnections();
    EXPECT_EQ(builder.GetNode(0).outgoingBalance, 3);
    EXPECT_EQ(builder.GetNode(2).incomingBalance, -1);
    // Ports at the centre, +S and +2S; crossings at 96, then 92 and 88 where the earlier ones lie.
    EXPECT_EQ(Text(Route(builder, 1)), "(20,36)(20,96)(120,96)(120,104)");
    EXPECT_EQ(Text(Route(builder, 2)), "(24,36)(24,92)(220,92)(220,104)");
    EXPECT_EQ(Text(Route(builder, 0)), "(28,36)(28,88)(320,88)(320,104)");
}

TEST(ResearchTreeLineBuilder, APortFarFromTheCentreBendsInFromUnderTheNode) {
    ResearchTreeLineBuilder builder = MakeBuilder();
    builder.AddNode("source", {0.0f, 0.0f});
    for (int i = 1; i <= 5; ++i)
        builder.AddConnection(0, static_cast<std::int32_t>(builder.AddNode(Vant::UtfString(std::to_string(i).c_str()),
                                                                           {100.0f * i, 200.0f})));
    builder.ResolveConnections();
    // Balance 5: ports at 16, 20, 24, 28 and 32; only 32 lies more than 9 from the centre.
    for (std::int32_t k = 0; k < 4; ++k)
        EXPECT_EQ(Route(builder, k).size(), 4u) << k;
    const Points farthest = Route(builder, 4);
    ASSERT_EQ(farthest.size(), 6u);
    // t = 12 - 36 * 0.2
    EXPECT_NEAR(farthest[0].x, 32.0f - 4.8f - 2.0f, 1e-4f);
    EXPECT_NEAR(farthest[0].y, 36.0f - 4.8f, 1e-4f);
    EXPECT_NEAR(farthest[1].x, 32.0f, 1e-4f);
    EXPECT_NEAR(farthest[1].y, 36.0f - 4.8f, 1e-4f);
    EXPECT_EQ(farthest[2], (Vector2{32.0f, 36.0f}));
}

TEST(ResearchTreeLineBuilder, ARepeatedPairIsStoredUnderItsFirstIndex) {
    ResearchTreeLineBuilder builder = MakeBuilder();
    builder.AddNode("a", {0.0f, 0.0f});
    builder.AddNode("b", {100.0f, 100.0f});
    EXPECT_EQ(builder.AddConnection(0, 1), 0);
    EXPECT_EQ(builder.AddConnection(0, 1), 1);
    builder.ResolveConnections();
    EXPECT_EQ(Route(builder, 0).size(), 4u);
    EXPECT_TRUE(Route(builder, 1).empty());
}

TEST(ResearchTreeLineBuilder, UnknownIndicesGiveEmptyAnswersAndLeaveTheDefaultsEmpty) {
    ResearchTreeLineBuilder builder = MakeBuilder();
    builder.AddNode("a", {0.0f, 0.0f});
    builder.AddConnection(0, 7);
    builder.AddConnection(-1, 0);
    builder.ResolveConnections();
    EXPECT_TRUE(Route(builder, 0).empty());
    EXPECT_TRUE(Route(builder, 1).empty());
    EXPECT_TRUE(Route(builder, 99).empty());
    const ResearchTreeLineBuilder::LineNode& none = builder.GetNode(7);
    EXPECT_TRUE(none.name.empty());
    EXPECT_TRUE(none.incoming.empty()) << "the shared default never collects ports";
    EXPECT_TRUE(builder.GetNode(0).outgoing.empty());
    EXPECT_EQ(builder.GetConnection(5).source, 0);

    builder.Clear();
    EXPECT_EQ(builder.GetNodeCount(), 0u);
    EXPECT_EQ(builder.AddNode("a", {40.0f, 0.0f}), 0);
}

} // namespace ResearchTreeLineBuilderTest
