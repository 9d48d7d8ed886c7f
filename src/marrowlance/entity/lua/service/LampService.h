#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Marrowlance {

class LampSystem;

// Scripts' lamp effects.
class LampService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(LampService)
    LampService();
    ~LampService() override;
    // Keeps the world's LampSystem.
    void Init() override;

    LampSystem* GetLampSystem() const { return m_lamps; }

private:
    LampSystem* m_lamps = nullptr;
};

} // namespace Marrowlance
