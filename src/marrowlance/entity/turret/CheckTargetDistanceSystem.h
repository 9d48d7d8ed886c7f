#pragma once

#include "engine/vant/entity/System.h"

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class CheckTargetDistanceSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(CheckTargetDistanceSystem)
    ~CheckTargetDistanceSystem() override;
};

} // namespace Marrowlance
