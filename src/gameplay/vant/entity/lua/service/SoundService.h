#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Vant {

// Scripts' sounds and mix modifiers.
class SoundService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(SoundService)
    SoundService();
    ~SoundService() override;
};

} // namespace Vant
