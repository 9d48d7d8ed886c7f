#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Vant {

// Scripts' entity operations.
class EntityService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(EntityService)
    EntityService();
    ~EntityService() override;
};

} // namespace Vant
