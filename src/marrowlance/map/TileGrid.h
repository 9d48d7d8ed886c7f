#pragma once

#include <cstdint>

#include "marrowlance/entity/mission/MapDefinitionRecords.h"
#include "marrowlance/map/TileDef.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/compat/StlHash.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/UnorderedSet.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceHandle.h"

namespace Marrowlance {

inline bool operator==(const TileCoord& a, const TileCoord& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const TileCoord& a, const TileCoord& b) { return !(a == b); }

} // namespace Marrowlance

namespace Vant {
// Both coordinates in one 64-bit hash; the set mixes it.
template <> struct StlHash<Marrowlance::TileCoord> {
    std::size_t operator()(const Marrowlance::TileCoord& coord) const noexcept;
};
} // namespace Vant

namespace Marrowlance {

// The sides of a cell, by index.
enum TileSide : std::int32_t { kTileLeft = 0, kTileTop = 1, kTileRight = 2, kTileBottom = 3 };

// The four edge values of a cell or region; an empty value matches anything.
struct TileContour {
    Vant::StringHash left;
    Vant::StringHash top;
    Vant::StringHash right;
    Vant::StringHash bottom;

    Vant::StringHash Get(std::int32_t side) const;
    void Set(std::int32_t side, Vant::StringHash value);
};

// One cell of the grid: empty while `unique_id` is -1.
struct TileGridInfo {
    bool is_root_region = false;
    // The number of the placed tile that covers the cell.
    std::int32_t unique_id = -1;
    // Index in the grid's permutations of the region placed here.
    std::int32_t permutation = -1;
};

// One region of one rotation of one tile.
struct TilePermutation {
    TileContour contour;
    // The region's cell relative to the rotated tile's lower corner.
    TileCoord offset;
    // Every region permutation of the same tile and rotation, this one included, in region order.
    Vant::Vector<std::int32_t> regions;
    // The rotated tile's bounding cells, both included.
    TileCoord min;
    TileCoord max;
    // Quarter turns, 0 to 3.
    std::int32_t rotation = 0;
    // Whether the fill may use it; permutations built for required tiles only are not visible.
    bool is_visible = false;
    Vant::ResourceHandle<TileDef> tile;
};

// The square grid a map's layout fills: which tile covers each cell, every permutation built for the
// layout, the tiles' instance limits and the cells still empty. It only grows during a generation.
class TileGrid {
public:
    // Permutation indices keyed by contour: left, then top, right and bottom.
    using BottomLevel = Vant::UnorderedMap<Vant::StringHash, Vant::Vector<std::int32_t>>;
    using RightLevel = Vant::UnorderedMap<Vant::StringHash, BottomLevel>;
    using TopLevel = Vant::UnorderedMap<Vant::StringHash, RightLevel>;
    using PermutationMap = Vant::UnorderedMap<Vant::StringHash, TopLevel>;

    TileGrid() : TileGrid(0) {}
    // size x size empty cells, all of them free.
    explicit TileGrid(std::uint64_t size);

    // The limits of the spawn rules that set one (neither 0 nor unlimited); a later rule of the
    // same name replaces an earlier one.
    void InitLimits(const Vant::FlatMap<Vant::UtfString, TileSpawnRule>& rules);
    // True when the tile has no limit or some of it is left.
    bool HasRemaining(Vant::UtfStringView tileName) const;
    // The permutations of every rotation and region of the named tiles (sorted in place first; a
    // name given twice is built twice; names without a registered tile are skipped). Returns the
    // indices made, in order.
    Vant::Vector<std::int32_t> BuildPermutations(Vant::Vector<Vant::UtfString>& tileNames, bool isVisible);
    // The visible permutations that fit the contour (empty values match anything) whose tile has
    // instances left, ascending and without repeats.
    Vant::Vector<std::int32_t> FindCandidates(const TileContour& contour) const;
    // The edge values the four neighbours of the cell present to it; empty for an empty or outside
    // neighbour.
    TileContour GetNeighbourContour(const TileCoord& coord) const;
    // Whether every region of the permutation, with its lower corner at `coord`, lands on an empty
    // cell inside the grid and agrees with the edges of its occupied neighbours.
    bool CanPlace(const TileCoord& coord, const TilePermutation& permutation) const;
    // Places the permutation's tile when CanPlace allows it and its limit is not used up.
    bool TryPlace(const TileCoord& coord, const TilePermutation& permutation);

    // Null for an index outside the permutations.
    const TilePermutation* GetPermutation(std::int32_t index) const;
    // The cell record; the cell must lie in the grid.
    TileGridInfo& GetTileInfo(const TileCoord& coord);
    const TileGridInfo& GetTileInfo(const TileCoord& coord) const;
    // A name for an edge value, for diagnostics: "INTERNAL", an edge name of a registered tile, or
    // "*****".
    Vant::UtfString GetTileName(Vant::StringHash edge) const;

    // Reflected as "TileGrid".
    std::int32_t counter = 0;
    std::uint64_t size = 0;
    Vant::Vector<TileGridInfo> tiles;
    PermutationMap permutations_map;
    Vant::Vector<TilePermutation> permutations_vec;
    Vant::UnorderedSet<TileCoord> free_coords;

private:
    bool HasRemainingOf(Vant::StringHash tileName) const;
    bool IsInside(const TileCoord& coord) const;
    void IndexPermutation(std::int32_t index);

    Vant::FlatMap<std::uint32_t, std::uint64_t> m_limits;
    // Edge names by hash, filled on the first diagnostic.
    mutable Vant::UnorderedMap<Vant::StringHash, Vant::UtfString> m_edgeNames;
};

// The value an edge facing the tile's own inside carries: it matches no neighbour's edge name.
Vant::StringHash GetInternalTileEdge();

// Files the tile and grid records and their containers; safe to call again.
void RegisterTileGridTypes(Vant::TypeRegistry& registry);

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::TileContour);
VANT_EXTERN_TYPE(Marrowlance::TileGridInfo);
VANT_EXTERN_TYPE(Marrowlance::TilePermutation);
VANT_EXTERN_TYPE(Marrowlance::TileGrid);
