#pragma once

// Durations are reflected under the name of their count ("int64" for microseconds and
// milliseconds, "int" for minutes of int), so they are described by that primitive's record.

#include <chrono>

#include "vuz/vant/reflection/TypeName.h"

namespace Vant {

template <class Rep, class Period> struct TypeName<std::chrono::duration<Rep, Period>> : TypeName<Rep> {};

} // namespace Vant
