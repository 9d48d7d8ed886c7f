#pragma once

#include <sstream>

#include "vuz/vant/base/DebugAllocator.h"

namespace Vant {

// Text stream whose buffer lives on the C runtime heap (see DebugAllocator).
using DebugStringStream = std::basic_ostringstream<char, std::char_traits<char>, DebugAllocator<char>>;

} // namespace Vant
