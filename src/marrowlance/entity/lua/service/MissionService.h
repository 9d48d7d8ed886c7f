#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Marrowlance {

// Scripts' mission control.
class MissionService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(MissionService)
    MissionService();
    ~MissionService() override;
};

} // namespace Marrowlance
