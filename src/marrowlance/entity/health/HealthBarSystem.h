#pragma once

#include "engine/vant/entity/System.h"

namespace Marrowlance {
class BuildModeSystem;
}
namespace Vant {
class GuiSystem;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class HealthBarSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(HealthBarSystem)
    HealthBarSystem(Vant::GuiSystem* gui, BuildModeSystem* buildMode);
    ~HealthBarSystem() override;
};

} // namespace Marrowlance
