#include "engine/vant/app/framework/port/ApplicationPort.h"

namespace Vant {

ApplicationPort::~ApplicationPort() = default;

InputContext* ApplicationPort::GetInputListenerContext() { return nullptr; }

} // namespace Vant
