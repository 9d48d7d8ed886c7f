#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Vant {
class TimeOfDaySystem;
} // namespace Vant

namespace Marrowlance {

// Scripts' time of day and weather.
class EnvironmentService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(EnvironmentService)
    EnvironmentService();
    ~EnvironmentService() override;
    // Keeps the world's TimeOfDaySystem.
    void Init() override;

    Vant::TimeOfDaySystem* GetTimeOfDaySystem() const { return m_timeOfDay; }

private:
    Vant::TimeOfDaySystem* m_timeOfDay = nullptr;
};

} // namespace Marrowlance
