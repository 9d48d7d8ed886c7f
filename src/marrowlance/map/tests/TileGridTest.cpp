#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "marrowlance/map/TileGrid.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/resource/SimpleResourcePlugin.h"

namespace TileGridTest {

using Marrowlance::TileContour;
using Marrowlance::TileCoord;
using Marrowlance::TileDef;
using Marrowlance::TileGrid;
using Marrowlance::TilePermutation;
using Vant::StringHash;

std::vector<std::int32_t> Indices(const Vant::Vector<std::int32_t>& values) {
    return std::vector<std::int32_t>(values.begin(), values.end());
}

// Tile definitions known to a resource manager that is the process's for the test.
class TileDefinitions : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Vant::ResourceManager::GetInstance(), nullptr);
        m_manager.AddPlugin(Vant::MakeUnique<Vant::SimpleResourcePlugin<TileDef>>(
            Vant::GetAllocatorCore(), std::initializer_list<const char*>{}));
        Vant::ResourceManager::SetInstance(&m_manager);
    }
    void TearDown() override { Vant::ResourceManager::SetInstance(nullptr); }

    // Regions at the cells given, each with the edge names left, top, right, bottom.
    void AddTile(const char* name, std::vector<TileCoord> cells, std::vector<const char*> edges) {
        Vant::SharedPtr<TileDef> tile = Vant::MakeShared<TileDef>(Vant::GetAllocatorCore(), Vant::UtfStringView(name));
        for (const TileCoord& cell : cells) {
            Marrowlance::TileRegion region;
            region.offset_x = static_cast<float>(cell.x) + 0.75f;
            region.offset_y = static_cast<float>(cell.y) + 0.25f;
            for (const char* edge : edges)
                region.edges.push_back(Vant::UtfString(edge));
            tile->tile_regions.push_back(region);
        }
        ASSERT_TRUE(m_manager.AddResource(tile));
    }

    Vant::ResourceManager m_manager;
};

TEST(TileGrid, ANewGridHasEveryCellEmptyAndFree) {
    const TileGrid grid(3);
    EXPECT_EQ(grid.size, 3u);
    EXPECT_EQ(grid.counter, 0);
    ASSERT_EQ(grid.tiles.size(), 9u);
    EXPECT_EQ(grid.free_coords.size(), 9u);
    for (std::int32_t y = 0; y < 3; ++y) {
        for (std::int32_t x = 0; x < 3; ++x) {
            EXPECT_EQ(grid.free_coords.count(TileCoord{x, y}), 1u);
            EXPECT_EQ(grid.GetTileInfo(TileCoord{x, y}).unique_id, -1);
            EXPECT_EQ(grid.GetTileInfo(TileCoord{x, y}).permutation, -1);
            EXPECT_FALSE(grid.GetTileInfo(TileCoord{x, y}).is_root_region);
        }
    }
    EXPECT_EQ(grid.GetPermutation(0), nullptr);
    EXPECT_EQ(grid.GetPermutation(-1), nullptr);
}

// Only rules with a real bound limit a tile; a later rule of the same name replaces the earlier.
TEST(TileGrid, LimitsComeFromTheRulesThatBoundATile) {
    Vant::FlatMap<Vant::UtfString, Marrowlance::TileSpawnRule> rules;
    rules[Vant::UtfString("tiles/none")].max_instances = 0;
    rules[Vant::UtfString("tiles/open")];
    rules[Vant::UtfString("tiles/one")].max_instances = 1;
    TileGrid grid(2);
    grid.InitLimits(rules);
    EXPECT_TRUE(grid.HasRemaining("tiles/none"));
    EXPECT_TRUE(grid.HasRemaining("tiles/open"));
    EXPECT_TRUE(grid.HasRemaining("tiles/one"));
    EXPECT_TRUE(grid.HasRemaining("tiles/unruled"));

    // A permutation of a one-cell tile: the first placement uses the limit up, the second is refused.
    grid.permutations_vec.resize(1);
    TilePermutation& single = grid.permutations_vec[0];
    single.regions = {0};
    single.is_visible = true;
    single.tile = Vant::ResourceHandle<TileDef>(StringHash("tiles/one"));
    EXPECT_TRUE(grid.TryPlace(TileCoord{0, 0}, single));
    EXPECT_FALSE(grid.HasRemaining("tiles/one"));
    EXPECT_FALSE(grid.TryPlace(TileCoord{1, 1}, single));
    EXPECT_EQ(grid.counter, 1);
    EXPECT_EQ(grid.GetTileInfo(TileCoord{1, 1}).unique_id, -1);

    // Reading the rules again starts over.
    grid.InitLimits(rules);
    EXPECT_TRUE(grid.TryPlace(TileCoord{1, 1}, single));
    EXPECT_EQ(grid.GetTileInfo(TileCoord{1, 1}).unique_id, 2);

    // A limit beyond 32 bits is counted down in full, not by its low word (which is 1 here).
    rules[Vant::UtfString("tiles/one")].max_instances = (std::uint64_t(1) << 32) + 1;
    grid.InitLimits(rules);
    EXPECT_TRUE(grid.TryPlace(TileCoord{0, 1}, single));
    EXPECT_TRUE(grid.HasRemaining("tiles/one"));
}

// A two-cell tile placed with its lower corner at a cell: both cells taken under one number, the
// root flag on the region at offset (0, 0), the cells no longer free.
TEST(TileGrid, PlacingMarksEveryRegionsCell) {
    TileGrid grid(3);
    grid.permutations_vec.resize(2);
    for (std::int32_t i = 0; i < 2; ++i) {
        grid.permutations_vec[i].regions = {0, 1};
        grid.permutations_vec[i].offset = TileCoord{0, i};
        grid.permutations_vec[i].tile = Vant::ResourceHandle<TileDef>(StringHash("tiles/tall"));
    }
    struct Case {
        TileCoord at;
        bool placed;
    };
    // Outside at the top, partly outside, fits, overlaps the first.
    const Case cases[] = {{{0, 3}, false}, {{2, 2}, false}, {{1, 1}, true}, {{1, 0}, false}, {{-1, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(grid.TryPlace(c.at, grid.permutations_vec[0]), c.placed) << c.at.x << "," << c.at.y;
    EXPECT_EQ(grid.counter, 1);
    EXPECT_EQ(grid.GetTileInfo(TileCoord{1, 1}).unique_id, 1);
    EXPECT_TRUE(grid.GetTileInfo(TileCoord{1, 1}).is_root_region);
    EXPECT_EQ(grid.GetTileInfo(TileCoord{1, 1}).permutation, 0);
    EXPECT_EQ(grid.GetTileInfo(TileCoord{1, 2}).unique_id, 1);
    EXPECT_FALSE(grid.GetTileInfo(TileCoord{1, 2}).is_root_region);
    EXPECT_EQ(grid.GetTileInfo(TileCoord{1, 2}).permutation, 1);
    EXPECT_EQ(grid.free_coords.size(), 7u);
    EXPECT_EQ(grid.free_coords.count(TileCoord{1, 2}), 0u);

    // A permutation without regions covers nothing and is never placed.
    EXPECT_FALSE(grid.TryPlace(TileCoord{0, 0}, TilePermutation()));
    EXPECT_EQ(grid.counter, 1);
}

// Every rotation of every region, with the bounds, offsets and contours of a 2 x 1 tile: sides that
// face the tile's other region carry the internal value, the others the edge names.
TEST_F(TileDefinitions, PermutationsCoverEachRotationOfEachRegion) {
    AddTile("tiles/wide", {{0, 0}, {1, 0}}, {"cliff", "sand", "grass", "rock"});
    Vant::Vector<Vant::UtfString> names = {Vant::UtfString("tiles/wide"), Vant::UtfString("tiles/missing")};
    TileGrid grid(4);
    const Vant::Vector<std::int32_t> made = grid.BuildPermutations(names, true);
    EXPECT_EQ(names[0], Vant::UtfString("tiles/missing")) << "sorted in place";
    ASSERT_EQ(Indices(made), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));

    const StringHash internal = Marrowlance::GetInternalTileEdge();
    const StringHash cliff("cliff"), sand("sand"), grass("grass"), rock("rock");
    struct Expected {
        std::int32_t rotation;
        TileCoord offset, min, max;
        StringHash left, top, right, bottom;
    };
    const Expected expected[] = {
        {0, {0, 0}, {0, 0}, {1, 0}, cliff, sand, internal, rock},
        {0, {1, 0}, {0, 0}, {1, 0}, internal, sand, grass, rock},
        {1, {0, 0}, {0, 0}, {0, 1}, sand, internal, rock, cliff},
        {1, {0, 1}, {0, 0}, {0, 1}, sand, grass, rock, internal},
        {2, {1, 0}, {-1, 0}, {0, 0}, internal, rock, cliff, sand},
        {2, {0, 0}, {-1, 0}, {0, 0}, grass, rock, internal, sand},
        {3, {0, 1}, {0, -1}, {0, 0}, rock, cliff, sand, internal},
        {3, {0, 0}, {0, -1}, {0, 0}, rock, internal, sand, grass},
    };
    for (std::int32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const TilePermutation& p = *grid.GetPermutation(i);
        const Expected& e = expected[i];
        EXPECT_EQ(p.rotation, e.rotation);
        EXPECT_EQ(p.offset, e.offset);
        EXPECT_EQ(p.min, e.min);
        EXPECT_EQ(p.max, e.max);
        EXPECT_EQ(p.contour.left, e.left);
        EXPECT_EQ(p.contour.top, e.top);
        EXPECT_EQ(p.contour.right, e.right);
        EXPECT_EQ(p.contour.bottom, e.bottom);
        EXPECT_TRUE(p.is_visible);
        EXPECT_EQ(p.tile.GetNameHash(), StringHash("tiles/wide"));
        const std::int32_t first = (i / 2) * 2;
        EXPECT_EQ(Indices(p.regions), (std::vector<std::int32_t>{first, first + 1}));
    }
}

// Candidates match the contour side by side (an empty value matches anything), only visible ones,
// only tiles with instances left, ascending and once each.
TEST_F(TileDefinitions, CandidatesFollowTheContourVisibilityAndLimits) {
    AddTile("tiles/a", {{0, 0}}, {"x", "x", "x", "x"});
    AddTile("tiles/b", {{0, 0}}, {"y", "x", "x", "x"});
    AddTile("tiles/hidden", {{0, 0}}, {"x", "x", "x", "x"});
    TileGrid grid(2);
    Vant::Vector<Vant::UtfString> shown = {Vant::UtfString("tiles/b"), Vant::UtfString("tiles/a")};
    Vant::Vector<Vant::UtfString> required = {Vant::UtfString("tiles/hidden")};
    grid.BuildPermutations(shown, true);     // a: 0-3, b: 4-7
    grid.BuildPermutations(required, false); // 8-11
    TileContour any;
    TileContour xLeft;
    xLeft.left = StringHash("x");
    TileContour yTop;
    yTop.top = StringHash("y");
    TileContour none;
    none.left = StringHash("nothing");
    EXPECT_EQ(Indices(grid.FindCandidates(any)), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    // a in every rotation, b in those that do not turn its "y" edge to the left.
    EXPECT_EQ(Indices(grid.FindCandidates(xLeft)), (std::vector<std::int32_t>{0, 1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(Indices(grid.FindCandidates(yTop)), (std::vector<std::int32_t>{7}));
    EXPECT_TRUE(grid.FindCandidates(none).empty());

    Vant::FlatMap<Vant::UtfString, Marrowlance::TileSpawnRule> rules;
    rules[Vant::UtfString("tiles/a")].max_instances = 1;
    grid.InitLimits(rules);
    ASSERT_TRUE(grid.TryPlace(TileCoord{0, 0}, *grid.GetPermutation(0)));
    EXPECT_EQ(Indices(grid.FindCandidates(any)), (std::vector<std::int32_t>{4, 5, 6, 7}));
}

// A placed tile shows its neighbours the edges on its sides that face them; a tile that disagrees is
// not placed beside it, one that agrees (or has no name on that side) is.
TEST_F(TileDefinitions, NeighboursMustAgreeOnTheirSharedEdge) {
    AddTile("tiles/water", {{0, 0}}, {"shore", "shore", "shore", "shore"});
    AddTile("tiles/land", {{0, 0}}, {"grass", "grass", "grass", "grass"});
    AddTile("tiles/coast", {{0, 0}}, {"shore", "grass", "grass", "grass"});
    AddTile("tiles/open", {{0, 0}}, {"", "", "", ""});
    Vant::Vector<Vant::UtfString> names = {Vant::UtfString("tiles/water"), Vant::UtfString("tiles/land"),
                                           Vant::UtfString("tiles/coast"), Vant::UtfString("tiles/open")};
    TileGrid grid(3);
    grid.BuildPermutations(names, true); // sorted: coast 0-3, land 4-7, open 8-11, water 12-15
    ASSERT_TRUE(grid.TryPlace(TileCoord{1, 1}, *grid.GetPermutation(12)));

    const TileContour around = grid.GetNeighbourContour(TileCoord{2, 1});
    EXPECT_EQ(around.left, StringHash("shore"));
    EXPECT_TRUE(around.top.IsEmpty());
    EXPECT_TRUE(around.right.IsEmpty()) << "outside the grid";
    EXPECT_TRUE(around.bottom.IsEmpty());

    EXPECT_FALSE(grid.CanPlace(TileCoord{2, 1}, *grid.GetPermutation(4))) << "grass against shore";
    EXPECT_TRUE(grid.CanPlace(TileCoord{2, 1}, *grid.GetPermutation(0))) << "the coast's shore edge faces left";
    EXPECT_FALSE(grid.CanPlace(TileCoord{2, 1}, *grid.GetPermutation(2))) << "turned, grass faces left";
    EXPECT_TRUE(grid.CanPlace(TileCoord{2, 1}, *grid.GetPermutation(8))) << "an unnamed edge";
    EXPECT_FALSE(grid.CanPlace(TileCoord{1, 1}, *grid.GetPermutation(8))) << "taken";
}

TEST_F(TileDefinitions, EdgeNamesForDiagnostics) {
    AddTile("tiles/a", {{0, 0}}, {"cliff", "sand", "", "rock"});
    const TileGrid grid(1);
    EXPECT_EQ(grid.GetTileName(Marrowlance::GetInternalTileEdge()), Vant::UtfString("INTERNAL"));
    EXPECT_EQ(grid.GetTileName(StringHash("sand")), Vant::UtfString("sand"));
    EXPECT_EQ(grid.GetTileName(StringHash("lava")), Vant::UtfString("*****"));
}

} // namespace TileGridTest
