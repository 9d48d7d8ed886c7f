// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "gameplay/vant/entity/timeofday/TimeOfDaySystem.h"

namespace Vant {

TimeOfDaySystem::TimeOfDaySystem(int, bool) {}
TimeOfDaySystem::~TimeOfDaySystem() = default;

} // namespace Vant
