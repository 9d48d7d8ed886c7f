#include "engine/vant/app/framework/DisplayConfigVariables.h"

namespace Vant {

DisplayConfigVariables::DisplayConfigVariables()
    : renderSystem("render_system", kConfigFlagApplication, UtfString("dx12")),
      videoAdapter("video_adapter", kConfigFlagApplication, UtfString()),
      monitor("monitor", kConfigFlagApplication, UtfString()),
      videoMode("video_mode", kConfigFlagApplication, UtfString("1280x720:32")),
      fullScreen("full_screen", kConfigFlagApplication, 0), mouseClamp("mouse_clamp", kConfigFlagApplication, false) {}

// Made on first use, not during static initialisation: a process must be able to start without any
// allocator (the host may hand its own in first).
DisplayConfigVariables& GetDisplayConfigVariables() {
    static DisplayConfigVariables variables;
    return variables;
}

} // namespace Vant
