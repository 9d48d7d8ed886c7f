#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Vant {

// Scripts' console commands and settings.
class ConsoleService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(ConsoleService)
    ConsoleService();
    ~ConsoleService() override;
};

} // namespace Vant
