#include "engine/vant/app/framework/port/CompositorPort.h"

namespace Vant {

CompositorPort::~CompositorPort() = default;

} // namespace Vant
