#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Vant {

// Scripts' entity searches. Its finder listeners arrive with its queries.
class FindService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(FindService)
    FindService();
    ~FindService() override;
};

} // namespace Vant
