#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Marrowlance {

// Scripts' weapon operations.
class WeaponService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(WeaponService)
    WeaponService();
    ~WeaponService() override;
};

} // namespace Marrowlance
