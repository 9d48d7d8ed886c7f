#pragma once

#include <cstdint>

namespace Vant {

// A state's GUI scene, as far as the framework states drive it until the GUI core lands.
class GuiScenePort {
public:
    GuiScenePort() = default;
    GuiScenePort(const GuiScenePort&) = delete;
    GuiScenePort& operator=(const GuiScenePort&) = delete;
    virtual ~GuiScenePort();

    // The device kind now in use: 1 pad (the scene's game-pad mode), 2 keyboard and mouse.
    virtual void OnControllerDeviceChanged(std::uint8_t deviceKind) = 0;
};

} // namespace Vant
