#pragma once

#include "marrowlance/entity/terrain/TerrainTypeHolder.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/FlatSet.h"

namespace Marrowlance {

// How the terrain under an entity affects it: the terrain types it reacts to, its footsteps.
struct TerrainAffectedComponent {
    TerrainAffectedComponent();
    TerrainAffectedComponent(const TerrainAffectedComponent& other);
    TerrainAffectedComponent(TerrainAffectedComponent&& other);
    TerrainAffectedComponent& operator=(const TerrainAffectedComponent& other);
    ~TerrainAffectedComponent();

    Vant::UtfString affector;
    Vant::FlatSet<TerrainTypeHolder> terrain;
    bool origin_mode = true;
    bool map_interference = false;
    bool footstep_effect = false;
};

} // namespace Marrowlance
