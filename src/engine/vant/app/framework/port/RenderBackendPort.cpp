#include "engine/vant/app/framework/port/RenderBackendPort.h"

namespace Vant {

RenderBackendPort::~RenderBackendPort() = default;

} // namespace Vant
