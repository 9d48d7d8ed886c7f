#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// An adapter as a render back end enumerates it: the index and name that `video_adapter` names
// ("<index>#<name>") and the line it writes about itself into the render log.
struct RenderAdapterInfo {
    std::int32_t index = -1;
    UtfString name;
    UtfString description;
};

// A width and height in pixels.
struct RenderDisplayMode {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// A display of the render system: its name, current size, whether it is the primary one, and the
// sizes it can show.
struct RenderDisplayInfo {
    UtfString name;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool primary = false;
    Vector<RenderDisplayMode> modes;

    bool Supports(std::uint32_t modeWidth, std::uint32_t modeHeight) const;
};

} // namespace Vant
