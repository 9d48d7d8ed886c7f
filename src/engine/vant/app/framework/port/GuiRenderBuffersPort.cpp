#include "engine/vant/app/framework/port/GuiRenderBuffersPort.h"

namespace Vant {

GuiRenderBuffersPort::~GuiRenderBuffersPort() = default;

} // namespace Vant
