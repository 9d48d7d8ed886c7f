#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Marrowlance {

// Scripts' acid rain.
class AcidRainService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(AcidRainService)
    AcidRainService();
    ~AcidRainService() override;
};

} // namespace Marrowlance
