#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Marrowlance {

// Scripts' unit spawners.
class UnitSpawnerService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(UnitSpawnerService)
    UnitSpawnerService();
    ~UnitSpawnerService() override;
};

} // namespace Marrowlance
