#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/resource/ResourceImpl.h"

namespace Marrowlance {

// One square region of a tile: its cell offset from the tile's origin cell (truncated toward zero to
// a cell) and the names of its four edges, indexed by side (left, top, right, bottom).
struct TileRegion {
    float offset_x = 0.0f;
    float offset_y = 0.0f;
    Vant::Vector<Vant::UtfString> edges;
};

// A map tile as the grid sees it: its regions and whether the fill may show it. The tile files and
// their plugin come with the tile scenes; the grid needs only these members.
class TileDef : public Vant::ResourceImpl<TileDef> {
public:
    explicit TileDef(Vant::UtfStringView name = {});
    ~TileDef() override;

    bool is_hidden = false;
    Vant::Vector<TileRegion> tile_regions;
};

} // namespace Marrowlance
