#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Marrowlance {

// Scripts' earthquakes.
class EarthquakeService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(EarthquakeService)
    EarthquakeService();
    ~EarthquakeService() override;
};

} // namespace Marrowlance
