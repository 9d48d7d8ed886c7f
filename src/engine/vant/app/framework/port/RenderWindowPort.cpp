#include "engine/vant/app/framework/port/RenderWindowPort.h"

namespace Vant {

RenderWindowPort::~RenderWindowPort() = default;

} // namespace Vant
