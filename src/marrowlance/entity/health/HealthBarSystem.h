#pragma once

#include "engine/vant/entity/System.h"
#include "vuz/vant/reflection/TypeRegistry.h"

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
    // Without a GUI system or a build mode.
    HealthBarSystem();
    ~HealthBarSystem() override;
};

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::HealthBarSystem);
