#pragma once

#include <cstdint>

#include "gameplay/vant/entity/timeofday/TimeOfDayPresetHolder.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// The presets a world's days cycle through, with today's and the coming day's index into them and
// the hour at which the clock of a new world starts.
struct TimeOfDayComponent {
    TimeOfDayComponent();
    TimeOfDayComponent(const TimeOfDayComponent& other);
    TimeOfDayComponent(TimeOfDayComponent&& other);
    TimeOfDayComponent& operator=(const TimeOfDayComponent& other);
    ~TimeOfDayComponent();

    std::int32_t current_preset = 0;
    std::int32_t next_preset = 0;
    std::int32_t initial_hour = 12;
    Vector<TimeOfDayPresetHolder> timeofday_presets;
};

} // namespace Vant
