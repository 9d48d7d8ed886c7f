#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Vant {

// Scripts' effect requests.
class EffectService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(EffectService)
    EffectService();
    ~EffectService() override;
};

} // namespace Vant
