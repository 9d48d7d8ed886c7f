#pragma once

#include "engine/vant/entity/System.h"

namespace Marrowlance {
class GameplayState;
}
namespace Vant {
class GuiScene;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class HudSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(HudSystem)
    HudSystem(Vant::GuiScene* guiScene, GameplayState* state);
    ~HudSystem() override;
};

} // namespace Marrowlance
