#pragma once

#include "engine/vant/entity/System.h"

namespace Marrowlance {
class BuildingSystem;
class CraftingSystem;
class ResearchSystem;
} // namespace Marrowlance
namespace Vant {
class TerrainGridSystem;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class ResourceSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(ResourceSystem)
    ResourceSystem(ResearchSystem* research, Vant::TerrainGridSystem* terrainGrid, CraftingSystem* crafting,
                   BuildingSystem* buildings);
    ~ResourceSystem() override;
};

} // namespace Marrowlance
