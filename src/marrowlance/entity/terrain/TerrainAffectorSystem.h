#pragma once

#include "engine/vant/entity/System.h"

namespace Marrowlance {
class DamageSystem;
}
namespace Vant {
class TerrainGridSystem;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class TerrainAffectorSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(TerrainAffectorSystem)
    TerrainAffectorSystem(Vant::TerrainGridSystem* terrainGrid, DamageSystem* damage);
    ~TerrainAffectorSystem() override;
};

} // namespace Marrowlance
