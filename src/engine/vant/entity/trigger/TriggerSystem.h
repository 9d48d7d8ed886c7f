#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

// Tells entities of what enters and leaves their triggers; identity and construction until the
// physics scene that reports the contacts arrives.
class TriggerSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(TriggerSystem)
    TriggerSystem();
    ~TriggerSystem() override;
};

} // namespace Vant
