#pragma once

namespace Vant {

class GuiScenePort;

// One of the framework's debug overlays (console, sound, voice, profiler, frame times), owned by
// the framework's overlay map. Its operations come with the overlays themselves.
class OverlayPort {
public:
    OverlayPort() = default;
    OverlayPort(const OverlayPort&) = delete;
    OverlayPort& operator=(const OverlayPort&) = delete;
    virtual ~OverlayPort();

    // The base has nothing to show.
    virtual void SetVisible(bool visible);
    // Updates the overlay's items in a state's GUI scene, once per published GUI frame.
    virtual void Update(float dt, GuiScenePort& scene);
};

} // namespace Vant
