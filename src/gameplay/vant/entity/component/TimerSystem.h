#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

// Identity and construction only; the behaviour arrives with the class's own area.
class TimerSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(TimerSystem)
    ~TimerSystem() override;
};

} // namespace Vant
