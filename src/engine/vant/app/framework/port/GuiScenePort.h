#pragma once

#include <cstdint>

namespace Vant {

class GuiSceneState;

// A state's GUI scene, as far as the framework states drive it until the GUI core lands.
class GuiScenePort {
public:
    GuiScenePort() = default;
    GuiScenePort(const GuiScenePort&) = delete;
    GuiScenePort& operator=(const GuiScenePort&) = delete;
    virtual ~GuiScenePort();

    // The device kind now in use: 1 pad (the scene's game-pad mode), 2 keyboard and mouse.
    virtual void OnControllerDeviceChanged(std::uint8_t deviceKind) = 0;
    // The size the scene lays its root groups out in, in pixels. The base lays out nothing.
    virtual void SetViewport(std::uint32_t width, std::uint32_t height);
    // Builds the frame's GUI into a scene state locked for writing. The base builds nothing.
    virtual void Update(float dt, GuiSceneState& state);
};

} // namespace Vant
