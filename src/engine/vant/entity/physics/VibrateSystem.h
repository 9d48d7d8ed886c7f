#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

// Shakes the entities that vibrate; identity and construction until the physics scene arrives.
class VibrateSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(VibrateSystem)
    VibrateSystem();
    ~VibrateSystem() override;
};

} // namespace Vant
