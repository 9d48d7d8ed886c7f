#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Marrowlance {

// Scripts' resource stocks.
class ResourceService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(ResourceService)
    ResourceService();
    ~ResourceService() override;
};

} // namespace Marrowlance
