#include "engine/vant/app/framework/port/RenderDisplayInfo.h"

namespace Vant {

bool RenderDisplayInfo::Supports(std::uint32_t modeWidth, std::uint32_t modeHeight) const {
    for (const RenderDisplayMode& mode : modes) {
        if (mode.width == modeWidth && mode.height == modeHeight)
            return true;
    }
    return false;
}

} // namespace Vant
