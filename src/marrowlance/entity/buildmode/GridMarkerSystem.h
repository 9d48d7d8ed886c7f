#pragma once

#include "engine/vant/entity/System.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {
class TerrainGridSystem;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class GridMarkerSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(GridMarkerSystem)
    explicit GridMarkerSystem(Vant::TerrainGridSystem* terrainGrid = nullptr);
    ~GridMarkerSystem() override;
};

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::GridMarkerSystem);
