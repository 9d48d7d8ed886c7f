#include "engine/vant/app/framework/port/GuiPort.h"

namespace Vant {

GuiPort::~GuiPort() = default;

} // namespace Vant
