#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Marrowlance {

// Scripts' health operations.
class HealthService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(HealthService)
    HealthService();
    ~HealthService() override;
};

} // namespace Marrowlance
