#pragma once

#include "vuz/vant/base/UniquePtr.h"

namespace Vant {

class OverlayPort;

// The GUI services that the framework creates and tears down, until the GUI subsystems land.
class GuiPort {
public:
    GuiPort() = default;
    GuiPort(const GuiPort&) = delete;
    GuiPort& operator=(const GuiPort&) = delete;
    virtual ~GuiPort();

    // The overlay of that name ("console", "sound_gui", "voice_gui", "profiler", "time_tracker");
    // empty when there is none.
    virtual UniquePtr<OverlayPort> CreateOverlay(const char* name) = 0;
    // Releases the objects of the on-screen debug text collector.
    virtual void ReleaseDebugScreenText() = 0;
    // Clears the GUI manager's cached items.
    virtual void ClearCachedItems() = 0;
    // The localisation dictionary lets go of its callback on the "languages" setting.
    virtual void RemoveLanguageCallback() = 0;
};

} // namespace Vant
