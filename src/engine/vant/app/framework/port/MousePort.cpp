#include "engine/vant/app/framework/port/MousePort.h"

namespace Vant {

MousePort::~MousePort() = default;

} // namespace Vant
