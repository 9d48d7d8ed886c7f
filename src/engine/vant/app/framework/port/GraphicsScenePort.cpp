#include "engine/vant/app/framework/port/GraphicsScenePort.h"

namespace Vant {

GraphicsScenePort::~GraphicsScenePort() = default;

} // namespace Vant
