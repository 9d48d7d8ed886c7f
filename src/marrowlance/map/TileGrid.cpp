#include "marrowlance/map/TileGrid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "vuz/vant/reflection/CompositeTypeHooks.h"
#include "vuz/vant/reflection/ContainerTypeHooks.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/resource/ResourceSerialization.h"

namespace Marrowlance {

namespace {

struct TileSideStep {
    std::int32_t opposite;
    std::int32_t dx;
    std::int32_t dy;
};

// Per side: the side facing back and the step to the neighbour cell.
constexpr TileSideStep kTileSideSteps[4] = {
    {kTileRight, -1, 0}, {kTileBottom, 0, 1}, {kTileLeft, 1, 0}, {kTileTop, 0, -1}};

TileCoord TileNeighbour(const TileCoord& coord, std::int32_t side) {
    return TileCoord{coord.x + kTileSideSteps[side].dx, coord.y + kTileSideSteps[side].dy};
}

// A quarter turn: (x, y) -> (-y, x).
TileCoord RotateTileCell(TileCoord cell, std::int32_t turns) {
    for (std::int32_t i = 0; i < turns; ++i)
        cell = TileCoord{-cell.y, cell.x};
    return cell;
}

// Offsets come from tile files: a value without a cell (not finite, or beyond any map) counts as 0.
std::int32_t TruncateTileOffset(float value) {
    if (!std::isfinite(value) || std::fabs(value) > 1.0e6f)
        return 0;
    return static_cast<std::int32_t>(value);
}

TileCoord TileRegionCell(const TileRegion& region) {
    return TileCoord{TruncateTileOffset(region.offset_x), TruncateTileOffset(region.offset_y)};
}

bool TileDefHasRegionAt(const TileDef& tile, const TileCoord& cell) {
    for (const TileRegion& region : tile.tile_regions)
        if (TileRegionCell(region) == cell)
            return true;
    return false;
}

// The outward edge of the region on the unrotated side; a missing name is empty.
Vant::StringHash TileEdgeValue(const TileRegion& region, std::int32_t side) {
    if (static_cast<std::size_t>(side) >= region.edges.size() || region.edges[side].empty())
        return Vant::StringHash();
    return Vant::StringHash(region.edges[side]);
}

template <class Level, class Visit> void VisitTileLevel(const Level& level, Vant::StringHash value, Visit visit) {
    if (value.IsEmpty()) {
        for (const auto& entry : level)
            visit(entry.second);
        return;
    }
    const auto found = level.find(value);
    if (found != level.end())
        visit(found->second);
}

bool TileEdgesAgree(Vant::StringHash own, Vant::StringHash neighbour) {
    return own.IsEmpty() || neighbour.IsEmpty() || own == neighbour;
}

} // namespace

Vant::StringHash GetInternalTileEdge() {
    static const Vant::StringHash internal("INTERNAL");
    return internal;
}

Vant::StringHash TileContour::Get(std::int32_t side) const {
    switch (side) {
    case kTileLeft:
        return left;
    case kTileTop:
        return top;
    case kTileRight:
        return right;
    default:
        return bottom;
    }
}

void TileContour::Set(std::int32_t side, Vant::StringHash value) {
    switch (side) {
    case kTileLeft:
        left = value;
        break;
    case kTileTop:
        top = value;
        break;
    case kTileRight:
        right = value;
        break;
    default:
        bottom = value;
        break;
    }
}

TileGrid::TileGrid(std::uint64_t side) : size(side) {
    tiles.resize(static_cast<std::size_t>(side * side));
    for (std::uint64_t y = 0; y < side; ++y)
        for (std::uint64_t x = 0; x < side; ++x)
            free_coords.insert(TileCoord{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
}

void TileGrid::InitLimits(const Vant::FlatMap<Vant::UtfString, TileSpawnRule>& rules) {
    m_limits.clear();
    for (const auto& [name, rule] : rules) {
        if (rule.max_instances == 0 || rule.max_instances == ~std::uint64_t(0))
            continue;
        m_limits[Vant::StringHash(name).GetHash()] = rule.max_instances;
    }
}

bool TileGrid::HasRemaining(Vant::UtfStringView tileName) const { return HasRemainingOf(Vant::StringHash(tileName)); }

bool TileGrid::HasRemainingOf(Vant::StringHash tileName) const {
    const auto found = m_limits.find(tileName.GetHash());
    return found == m_limits.end() || found->second != 0;
}

void TileGrid::IndexPermutation(std::int32_t index) {
    const TileContour& contour = permutations_vec[static_cast<std::size_t>(index)].contour;
    permutations_map[contour.left][contour.top][contour.right][contour.bottom].push_back(index);
}

Vant::Vector<std::int32_t> TileGrid::BuildPermutations(Vant::Vector<Vant::UtfString>& tileNames, bool isVisible) {
    Vant::Vector<std::int32_t> made;
    std::sort(tileNames.begin(), tileNames.end(), [](const Vant::UtfString& a, const Vant::UtfString& b) {
        return std::string_view(a.c_str(), a.size()) < std::string_view(b.c_str(), b.size());
    });
    Vant::ResourceManager* resources = Vant::ResourceManager::GetInstance();
    if (!resources)
        return made;
    for (const Vant::UtfString& name : tileNames) {
        const Vant::SharedPtr<Vant::Resource> found =
            resources->FindResource(Vant::StringHash(name), TileDef::GetStaticType());
        if (!found)
            continue;
        const TileDef& tile = static_cast<const TileDef&>(*found);
        TileCoord low{0, 0};
        TileCoord high{0, 0};
        for (std::size_t i = 0; i < tile.tile_regions.size(); ++i) {
            const TileCoord cell = TileRegionCell(tile.tile_regions[i]);
            low = i == 0 ? cell : TileCoord{std::min(low.x, cell.x), std::min(low.y, cell.y)};
            high = i == 0 ? cell : TileCoord{std::max(high.x, cell.x), std::max(high.y, cell.y)};
        }
        for (std::int32_t rotation = 0; rotation < 4; ++rotation) {
            const TileCoord a = RotateTileCell(low, rotation);
            const TileCoord b = RotateTileCell(high, rotation);
            const TileCoord min{std::min(a.x, b.x), std::min(a.y, b.y)};
            const TileCoord max{std::max(a.x, b.x), std::max(a.y, b.y)};
            Vant::Vector<std::int32_t> rotationRegions;
            for (const TileRegion& region : tile.tile_regions) {
                const TileCoord cell = TileRegionCell(region);
                const TileCoord turned = RotateTileCell(cell, rotation);
                TilePermutation permutation;
                permutation.offset = TileCoord{turned.x - min.x, turned.y - min.y};
                permutation.min = min;
                permutation.max = max;
                permutation.rotation = rotation;
                permutation.is_visible = isVisible;
                permutation.tile = Vant::ResourceHandle<TileDef>(found);
                for (std::int32_t side = 0; side < 4; ++side) {
                    const std::int32_t unrotated = (side + rotation) % 4;
                    const bool inward = TileDefHasRegionAt(tile, TileNeighbour(cell, unrotated));
                    permutation.contour.Set(side, inward ? GetInternalTileEdge() : TileEdgeValue(region, unrotated));
                }
                const auto index = static_cast<std::int32_t>(permutations_vec.size());
                permutations_vec.push_back(std::move(permutation));
                made.push_back(index);
                rotationRegions.push_back(index);
                IndexPermutation(index);
            }
            for (std::int32_t index : rotationRegions)
                permutations_vec[static_cast<std::size_t>(index)].regions = rotationRegions;
        }
    }
    return made;
}

Vant::Vector<std::int32_t> TileGrid::FindCandidates(const TileContour& contour) const {
    Vant::Vector<std::int32_t> found;
    VisitTileLevel(permutations_map, contour.left, [&](const TopLevel& top) {
        VisitTileLevel(top, contour.top, [&](const RightLevel& right) {
            VisitTileLevel(right, contour.right, [&](const BottomLevel& bottom) {
                VisitTileLevel(bottom, contour.bottom, [&](const Vant::Vector<std::int32_t>& indices) {
                    for (std::int32_t index : indices) {
                        const TilePermutation* permutation = GetPermutation(index);
                        if (permutation && permutation->is_visible && HasRemainingOf(permutation->tile.GetNameHash()))
                            found.push_back(index);
                    }
                });
            });
        });
    });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

bool TileGrid::IsInside(const TileCoord& coord) const {
    return coord.x >= 0 && coord.y >= 0 && static_cast<std::uint64_t>(coord.x) < size &&
           static_cast<std::uint64_t>(coord.y) < size;
}

TileContour TileGrid::GetNeighbourContour(const TileCoord& coord) const {
    TileContour contour;
    for (std::int32_t side = 0; side < 4; ++side) {
        const TileCoord neighbour = TileNeighbour(coord, side);
        if (!IsInside(neighbour))
            continue;
        const TilePermutation* placed = GetPermutation(GetTileInfo(neighbour).permutation);
        if (placed)
            contour.Set(side, placed->contour.Get(kTileSideSteps[side].opposite));
    }
    return contour;
}

bool TileGrid::CanPlace(const TileCoord& coord, const TilePermutation& permutation) const {
    // A permutation that names no region covers no cell: there is nothing to place.
    if (permutation.regions.empty())
        return false;
    for (std::int32_t index : permutation.regions) {
        const TilePermutation* region = GetPermutation(index);
        if (!region)
            return false;
        const TileCoord cell{coord.x + region->offset.x, coord.y + region->offset.y};
        if (!IsInside(cell) || GetTileInfo(cell).unique_id != -1)
            return false;
        const TileContour around = GetNeighbourContour(cell);
        for (std::int32_t side = 0; side < 4; ++side)
            if (!TileEdgesAgree(region->contour.Get(side), around.Get(side)))
                return false;
    }
    return true;
}

bool TileGrid::TryPlace(const TileCoord& coord, const TilePermutation& permutation) {
    const std::uint32_t name = permutation.tile.GetNameHash().GetHash();
    const auto limit = m_limits.find(name);
    const bool allowed = limit == m_limits.end() || limit->second != 0;
    const bool fits = CanPlace(coord, permutation);
    if (!allowed || !fits)
        return false;
    const std::int32_t id = ++counter;
    for (std::int32_t index : permutation.regions) {
        const TileCoord offset = permutations_vec[static_cast<std::size_t>(index)].offset;
        const TileCoord cell{coord.x + offset.x, coord.y + offset.y};
        free_coords.erase(cell);
        TileGridInfo& info = GetTileInfo(cell);
        info.is_root_region = offset.x == 0 && offset.y == 0;
        info.unique_id = id;
        info.permutation = index;
    }
    // Counted down in full: a large limit neither wraps nor loses its upper bits.
    if (limit != m_limits.end() && limit->second > 0)
        --limit->second;
    return true;
}

const TilePermutation* TileGrid::GetPermutation(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= permutations_vec.size())
        return nullptr;
    return &permutations_vec[static_cast<std::size_t>(index)];
}

TileGridInfo& TileGrid::GetTileInfo(const TileCoord& coord) {
    return tiles[static_cast<std::size_t>(coord.y) * static_cast<std::size_t>(size) +
                 static_cast<std::size_t>(coord.x)];
}

const TileGridInfo& TileGrid::GetTileInfo(const TileCoord& coord) const {
    return tiles[static_cast<std::size_t>(coord.y) * static_cast<std::size_t>(size) +
                 static_cast<std::size_t>(coord.x)];
}

Vant::UtfString TileGrid::GetTileName(Vant::StringHash edge) const {
    if (edge == GetInternalTileEdge())
        return Vant::UtfString("INTERNAL");
    if (m_edgeNames.empty()) {
        if (Vant::ResourceManager* resources = Vant::ResourceManager::GetInstance()) {
            resources->ForEachResource(
                TileDef::GetStaticType(), [this](const Vant::SharedPtr<Vant::Resource>& resource) {
                    for (const TileRegion& region : static_cast<const TileDef&>(*resource).tile_regions)
                        for (const Vant::UtfString& name : region.edges)
                            m_edgeNames[Vant::StringHash(name)] = name;
                });
        }
    }
    const auto found = m_edgeNames.find(edge);
    return found != m_edgeNames.end() ? found->second : Vant::UtfString("*****");
}

TileDef::TileDef(Vant::UtfStringView name) : ResourceImpl(name) {}
TileDef::~TileDef() = default;

} // namespace Marrowlance

std::size_t Vant::StlHash<Marrowlance::TileCoord>::operator()(const Marrowlance::TileCoord& coord) const noexcept {
    std::uint64_t seed = static_cast<std::uint32_t>(coord.x);
    seed ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(coord.y)) + 0x9E3779B97F4A7C15ull + (seed << 6) +
            (seed >> 2);
    return static_cast<std::size_t>(seed);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

template <> struct Vant::TypeBuildHooks<Marrowlance::TileContour> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::TileContour;
        type.AddField<StringHash>("left", offsetof(TileContour, left));
        type.AddField<StringHash>("top", offsetof(TileContour, top));
        type.AddField<StringHash>("right", offsetof(TileContour, right));
        type.AddField<StringHash>("bottom", offsetof(TileContour, bottom));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::TileGridInfo> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::TileGridInfo;
        type.AddField<bool>("is_root_region", offsetof(TileGridInfo, is_root_region));
        type.AddField<std::int32_t>("unique_id", offsetof(TileGridInfo, unique_id));
        type.AddField<std::int32_t>("permutation", offsetof(TileGridInfo, permutation));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::TilePermutation> {
    static void Extend(Type& type, TypeRegistry& registry) {
        using Marrowlance::TileCoord;
        using Marrowlance::TilePermutation;
        RegisterResourceHandle<ResourceHandle<Marrowlance::TileDef>>(registry);
        type.AddField<Marrowlance::TileContour>("contour", offsetof(TilePermutation, contour));
        type.AddField<TileCoord>("offset", offsetof(TilePermutation, offset));
        type.AddField<Vector<std::int32_t>>("regions", offsetof(TilePermutation, regions));
        type.AddField<TileCoord>("min", offsetof(TilePermutation, min));
        type.AddField<TileCoord>("max", offsetof(TilePermutation, max));
        type.AddField<std::int32_t>("rotation", offsetof(TilePermutation, rotation));
        type.AddField<bool>("is_visible", offsetof(TilePermutation, is_visible));
        type.AddField<ResourceHandle<Marrowlance::TileDef>>("tile", offsetof(TilePermutation, tile));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::TileGrid> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::TileGrid;
        type.AddField<std::int32_t>("counter", offsetof(TileGrid, counter));
        type.AddField<std::uint64_t>("size", offsetof(TileGrid, size));
        type.AddField<Vector<Marrowlance::TileGridInfo>>("tiles", offsetof(TileGrid, tiles));
        type.AddField<TileGrid::PermutationMap>("permutations_map", offsetof(TileGrid, permutations_map));
        type.AddField<Vector<Marrowlance::TilePermutation>>("permutations_vec", offsetof(TileGrid, permutations_vec));
        type.AddField<UnorderedSet<Marrowlance::TileCoord>>("free_coords", offsetof(TileGrid, free_coords));
    }
};

#pragma GCC diagnostic pop

VANT_INSTANTIATE_TYPE(Marrowlance::TileContour);
VANT_INSTANTIATE_TYPE(Marrowlance::TileGridInfo);
VANT_INSTANTIATE_TYPE(Marrowlance::TilePermutation);
VANT_INSTANTIATE_TYPE(Marrowlance::TileGrid);

namespace Marrowlance {

void RegisterTileGridTypes(Vant::TypeRegistry& registry) {
    registry.GetType<Vant::Optional<TileCoord>>();
    registry.GetType<TileGrid>();
}

} // namespace Marrowlance
