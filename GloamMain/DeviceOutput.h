#pragma once

#include <cstdint>
#include <utility>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Gloam {

// One display output of an adapter: the resolutions it supports and the one it shows now.
struct DeviceOutput {
    Vant::Vector<std::pair<std::int32_t, std::int32_t>> supportedModes;
    std::uint32_t currentWidth = 0;
    std::uint32_t currentHeight = 0;
    Vant::UtfString deviceName;
    Vant::UtfString monitorName;
    bool primary = false;
};

} // namespace Gloam
