#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

// Identity and construction only; the behaviour arrives with the class's own area.
class TimeOfDaySystem : public System {
public:
    VANT_SELF_AWARE_TYPE(TimeOfDaySystem)
    TimeOfDaySystem(int timeOfDayMode, bool fixedMode);
    ~TimeOfDaySystem() override;
};

} // namespace Vant
