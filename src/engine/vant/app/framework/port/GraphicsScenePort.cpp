#include "engine/vant/app/framework/port/GraphicsScenePort.h"

namespace Vant {

GraphicsScenePort::~GraphicsScenePort() = default;

bool GraphicsScenePort::TakeFrame(std::int64_t, std::unique_lock<std::mutex>&) { return false; }

} // namespace Vant
