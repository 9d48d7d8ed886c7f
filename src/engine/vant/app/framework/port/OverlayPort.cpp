#include "engine/vant/app/framework/port/OverlayPort.h"

namespace Vant {

OverlayPort::~OverlayPort() = default;

void OverlayPort::SetVisible(bool) {}

void OverlayPort::Update(float, GuiScenePort&) {}

} // namespace Vant
