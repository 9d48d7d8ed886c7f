#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {
class GuiScene;
class TerrainGridSystem;
} // namespace Vant

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class BuildModeSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(BuildModeSystem)
    BuildModeSystem(Vant::GuiScene* guiScene, Vant::TerrainGridSystem* terrainGrid);
    ~BuildModeSystem() override;
};

} // namespace Marrowlance
