#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Vant {

// Scripts' move-to-target orders.
class MoveService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(MoveService)
    MoveService();
    ~MoveService() override;
};

} // namespace Vant
