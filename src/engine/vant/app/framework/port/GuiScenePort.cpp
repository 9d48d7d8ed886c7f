#include "engine/vant/app/framework/port/GuiScenePort.h"

namespace Vant {

GuiScenePort::~GuiScenePort() = default;

void GuiScenePort::SetViewport(std::uint32_t, std::uint32_t) {}

void GuiScenePort::Update(float, GuiSceneState&) {}

} // namespace Vant
