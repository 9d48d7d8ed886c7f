#include "engine/vant/app/framework/port/ApplicationPort.h"

namespace Vant {

ApplicationPort::~ApplicationPort() = default;

} // namespace Vant
