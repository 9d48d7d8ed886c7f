#pragma once

#include "vuz/vant/base/SharedPtr.h"

namespace Vant {

class TimeOfDayPreset;

// A shared reference to a time-of-day preset. Even an empty holder owns its reference count, so
// that copies of it share one count from the start.
class TimeOfDayPresetHolder {
public:
    TimeOfDayPresetHolder();
    explicit TimeOfDayPresetHolder(SharedPtr<TimeOfDayPreset> preset);
    TimeOfDayPresetHolder(const TimeOfDayPresetHolder& other);
    // The source is left without a preset and without a count.
    TimeOfDayPresetHolder(TimeOfDayPresetHolder&& other) noexcept;
    TimeOfDayPresetHolder& operator=(const TimeOfDayPresetHolder& other);
    TimeOfDayPresetHolder& operator=(TimeOfDayPresetHolder&& other) noexcept;
    ~TimeOfDayPresetHolder();

    TimeOfDayPreset* Get() const { return m_preset.get(); }
    const SharedPtr<TimeOfDayPreset>& GetShared() const { return m_preset; }

private:
    SharedPtr<TimeOfDayPreset> m_preset;
};

} // namespace Vant
