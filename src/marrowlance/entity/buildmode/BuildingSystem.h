#pragma once

#include "engine/vant/entity/System.h"

namespace Marrowlance {
class ResearchSystem;
}
namespace Vant {
class EffectSystem;
class TerrainGridSystem;
} // namespace Vant

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class BuildingSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(BuildingSystem)
    BuildingSystem(ResearchSystem* research, Vant::TerrainGridSystem* terrainGrid, Vant::EffectSystem* effects);
    ~BuildingSystem() override;
};

} // namespace Marrowlance
