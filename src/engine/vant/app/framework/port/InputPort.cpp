#include "engine/vant/app/framework/port/InputPort.h"

namespace Vant {

InputPort::~InputPort() = default;

void InputPort::SetGamepadPointerVisible(bool) {}

} // namespace Vant
