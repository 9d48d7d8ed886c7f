#pragma once

#include "engine/vant/entity/System.h"

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class BurstWeaponSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(BurstWeaponSystem)
    ~BurstWeaponSystem() override;
};

} // namespace Marrowlance
