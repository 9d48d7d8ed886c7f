#pragma once

#include "engine/vant/entity/System.h"

namespace Marrowlance {

// Built inert; its component observers are set up by its Init.
class StealthSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(StealthSystem)
    ~StealthSystem() override;
};

} // namespace Marrowlance
