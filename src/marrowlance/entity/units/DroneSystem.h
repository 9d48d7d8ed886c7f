#pragma once

#include "engine/vant/entity/System.h"

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class DroneSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(DroneSystem)
    ~DroneSystem() override;
};

} // namespace Marrowlance
