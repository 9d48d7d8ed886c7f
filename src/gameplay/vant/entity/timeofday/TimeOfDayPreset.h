#pragma once

namespace Vant {

// How one day looks: light, fog, sky and weather per phase of the day. A loadable resource that
// components reach through TimeOfDayPresetHolder; its content comes with the time-of-day system.
class TimeOfDayPreset {
public:
    virtual ~TimeOfDayPreset() = default;
};

} // namespace Vant
