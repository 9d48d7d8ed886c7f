#include "engine/vant/app/framework/port/CompositorGraphPort.h"

namespace Vant {

CompositorGraphPort::~CompositorGraphPort() = default;

} // namespace Vant
