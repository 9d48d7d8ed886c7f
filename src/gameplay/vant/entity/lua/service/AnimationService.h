#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Vant {

// Scripts' skeleton animations.
class AnimationService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(AnimationService)
    AnimationService();
    ~AnimationService() override;
};

} // namespace Vant
