#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {
class TerrainGridSystem;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class GridRenderableSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(GridRenderableSystem)
    explicit GridRenderableSystem(Vant::TerrainGridSystem* terrainGrid);
    ~GridRenderableSystem() override;
};

} // namespace Marrowlance
