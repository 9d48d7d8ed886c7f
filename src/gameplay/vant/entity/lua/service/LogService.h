#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Vant {

// Scripts' log lines.
class LogService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(LogService)
    LogService();
    ~LogService() override;
};

} // namespace Vant
