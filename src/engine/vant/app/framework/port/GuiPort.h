#pragma once

#include <cstdint>

#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class GuiRenderBuffersPort;
class GuiSceneStateHost;
class PopupManager;
class RenderingState;
class OverlayPort;
class Vfs;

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
    // Releases the GUI of the process's on-screen debug text collector.
    virtual void ReleaseDebugScreenText();
    // Clears the GUI manager's cached items.
    virtual void ClearCachedItems() = 0;
    // The localisation dictionary lets go of its callback on the "languages" setting.
    virtual void RemoveLanguageCallback() = 0;
    // The render thread's GUI render buffers with their two capacities; empty when there is no GUI
    // rendering. The base has none.
    virtual UniquePtr<GuiRenderBuffersPort> CreateRenderBuffers(std::uint32_t renderableCapacity,
                                                                std::uint32_t vertexCapacity);
    // Hands the file system, in this order, to the GUI definition database (made on first use),
    // the localisation dictionary and the GUI item factory, each of which loads and watches its
    // own files. The base hands it to the definition database only, which lets go of it when the
    // port goes.
    virtual void InitLoaders(Vfs& vfs);
    // The names of the materials a GUI definition uses, the definition loaded when it is not held
    // yet; false when the GUI definition database cannot find it.
    virtual bool GetDefinitionMaterials(UtfStringView definition, Vector<UtfString>& materials);
    // Render thread: the popup manager that draws framework popups above everything, over the
    // render thread's single-thread GUI state host; empty when popups cannot be shown. The base has
    // none.
    virtual UniquePtr<PopupManager> CreatePopupManager(RenderingState& renderingState, GuiSceneStateHost& host);
    // Render thread: the debug overlays' input follows the device in use (1 pad, 2 keyboard and
    // mouse). The base has no overlay input.
    virtual void SetOverlayInputDevice(std::uint8_t deviceKind);
    // State thread, before a GUI frame is built: the localisation dictionary applies its pending
    // changes, then the GUI definition database the definition updates queued for it. The base has
    // neither.
    virtual void ApplyPendingUpdates();

private:
    bool m_loadersInitialized = false;
};

} // namespace Vant
