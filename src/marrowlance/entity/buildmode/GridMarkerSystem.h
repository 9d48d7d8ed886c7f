#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {
class TerrainGridSystem;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class GridMarkerSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(GridMarkerSystem)
    explicit GridMarkerSystem(Vant::TerrainGridSystem* terrainGrid);
    ~GridMarkerSystem() override;
};

} // namespace Marrowlance
