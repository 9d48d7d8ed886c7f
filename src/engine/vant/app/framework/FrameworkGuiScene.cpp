#include "engine/vant/app/framework/FrameworkGuiScene.h"

namespace Vant {

void FrameworkGuiScene::OnControllerDeviceChanged(std::uint8_t deviceKind) { m_scene.OnInputDeviceChanged(deviceKind); }

void FrameworkGuiScene::SetViewport(std::uint32_t width, std::uint32_t height) {
    m_scene.SetScreenSize(Math::Vector2(static_cast<float>(width), static_cast<float>(height)));
}

void FrameworkGuiScene::Update(float dt, GuiSceneState& state) { m_scene.Update(dt, state, true); }

} // namespace Vant
