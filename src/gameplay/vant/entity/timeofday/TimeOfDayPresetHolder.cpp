#include "gameplay/vant/entity/timeofday/TimeOfDayPresetHolder.h"

#include <utility>

#include "gameplay/vant/entity/timeofday/TimeOfDayPreset.h"

namespace Vant {

TimeOfDayPresetHolder::TimeOfDayPresetHolder()
    : m_preset(static_cast<TimeOfDayPreset*>(nullptr), SharedPtrBase<TimeOfDayPreset>::Deleter(GetAllocatorCore()),
               ControlBlockAllocator<TimeOfDayPreset>()) {}

TimeOfDayPresetHolder::TimeOfDayPresetHolder(SharedPtr<TimeOfDayPreset> preset) : m_preset(std::move(preset)) {}

TimeOfDayPresetHolder::TimeOfDayPresetHolder(const TimeOfDayPresetHolder& other) = default;
TimeOfDayPresetHolder::TimeOfDayPresetHolder(TimeOfDayPresetHolder&& other) noexcept = default;
TimeOfDayPresetHolder& TimeOfDayPresetHolder::operator=(const TimeOfDayPresetHolder& other) = default;
TimeOfDayPresetHolder& TimeOfDayPresetHolder::operator=(TimeOfDayPresetHolder&& other) noexcept = default;
TimeOfDayPresetHolder::~TimeOfDayPresetHolder() = default;

} // namespace Vant
