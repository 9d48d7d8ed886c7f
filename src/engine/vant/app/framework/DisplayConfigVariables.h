#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/config/ConfigVariable.h"

namespace Vant {

// The settings that choose the render system, the adapter, the display and the window, registered
// together on first use (the framework's constructor makes sure of that before the configuration is
// read). The framework corrects the first four to what is really in use.
struct DisplayConfigVariables {
    DisplayConfigVariables();
    DisplayConfigVariables(const DisplayConfigVariables&) = delete;
    DisplayConfigVariables& operator=(const DisplayConfigVariables&) = delete;

    ConfigVariable<UtfString> renderSystem;  // "dx12" asks for Direct3D 12, anything else Direct3D 11
    ConfigVariable<UtfString> videoAdapter;  // "<index>#<name>"; empty: the default adapter
    ConfigVariable<UtfString> monitor;       // the display's name
    ConfigVariable<UtfString> videoMode;     // "<width>x<height>:<bits>"
    ConfigVariable<std::int32_t> fullScreen; // 0 windowed, 1 full screen, 2 borderless window
    ConfigVariable<bool> mouseClamp;         // keep the pointer inside the window
};

// Made, and registered in the process-wide registry, on first call.
DisplayConfigVariables& GetDisplayConfigVariables();

} // namespace Vant
