#include "engine/vant/app/framework/port/GuiScenePort.h"

namespace Vant {

GuiScenePort::~GuiScenePort() = default;

} // namespace Vant
