#pragma once

#include <cstdint>

#include "gameplay/vant/entity/component/LogicTimer.h"
#include "vuz/vant/base/UtfString.h"

namespace Marrowlance {

// Changes the power a biome gives for a while: its timer runs out 20 seconds of logic time after the
// component is made.
struct BiomeModificatorComponent {
    // How long a modification lasts, in microseconds of logic time.
    static constexpr std::int64_t kDuration = 20000000;

    BiomeModificatorComponent();
    BiomeModificatorComponent(const BiomeModificatorComponent& other);
    BiomeModificatorComponent(BiomeModificatorComponent&& other);
    BiomeModificatorComponent& operator=(const BiomeModificatorComponent& other);
    ~BiomeModificatorComponent();

    Vant::LogicTimer timer;
    Vant::UtfString id;
    Vant::UtfString global_effect;
    float wind_power = 1.0f;
    float solar_power = 1.0f;
    float geothermal_power = 1.0f;
};

} // namespace Marrowlance
