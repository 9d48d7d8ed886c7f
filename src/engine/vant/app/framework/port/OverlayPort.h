#pragma once

namespace Vant {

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
};

} // namespace Vant
