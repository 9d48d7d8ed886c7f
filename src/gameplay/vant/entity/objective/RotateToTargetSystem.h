#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

// Identity and construction only; the behaviour arrives with the class's own area.
class RotateToTargetSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(RotateToTargetSystem)
    ~RotateToTargetSystem() override;
};

} // namespace Vant
