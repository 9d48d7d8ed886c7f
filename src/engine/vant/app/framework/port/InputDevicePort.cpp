#include "engine/vant/app/framework/port/InputDevicePort.h"

namespace Vant {

InputDeviceListener::~InputDeviceListener() = default;

InputDevicePort::~InputDevicePort() = default;

} // namespace Vant
