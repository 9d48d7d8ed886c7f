#pragma once

#include "vuz/vant/base/IdString.h"

namespace Marrowlance {

// A reference to a terrain type by its name; ordered by the name's hash.
struct TerrainTypeHolder {
    Vant::IdString name;

    friend bool operator<(const TerrainTypeHolder& a, const TerrainTypeHolder& b) { return a.name < b.name; }
    friend bool operator==(const TerrainTypeHolder& a, const TerrainTypeHolder& b) { return a.name == b.name; }
};

} // namespace Marrowlance
