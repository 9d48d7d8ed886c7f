#pragma once

#include "gameplay/vant/entity/timeofday/TimeOfDayPresetHolder.h"

namespace Vant {

// Overrides the world's look with its own preset, with a weight, while the entity lives.
struct TimeOfDayEmitterComponent {
    TimeOfDayEmitterComponent();
    TimeOfDayEmitterComponent(const TimeOfDayEmitterComponent& other);
    TimeOfDayEmitterComponent(TimeOfDayEmitterComponent&& other);
    TimeOfDayEmitterComponent& operator=(const TimeOfDayEmitterComponent& other);
    ~TimeOfDayEmitterComponent();

    TimeOfDayPresetHolder timeofday_preset;
    float timeofday_weight = 1.0f;
    bool override_light = true;
    bool override_fog = true;
    bool override_skybox = true;
    bool override_sound = true;
    bool override_effect = true;
};

} // namespace Vant
