#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Marrowlance {

// Scripts' difficulty values.
class DifficultyService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(DifficultyService)
    DifficultyService();
    ~DifficultyService() override;
};

} // namespace Marrowlance
