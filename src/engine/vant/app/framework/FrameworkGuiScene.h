#pragma once

#include "engine/vant/app/framework/port/GuiScenePort.h"
#include "engine/vant/gui/GuiScene.h"

namespace Vant {

// A framework state's own GUI scene, as the framework drives it.
class FrameworkGuiScene final : public GuiScenePort {
public:
    explicit FrameworkGuiScene(bool scriptsEnabled = true) : m_scene(scriptsEnabled) {}

    void OnControllerDeviceChanged(std::uint8_t deviceKind) override;
    void SetViewport(std::uint32_t width, std::uint32_t height) override;
    void Update(float dt, GuiSceneState& state) override;

    GuiScene& GetScene() { return m_scene; }

private:
    GuiScene m_scene;
};

} // namespace Vant
