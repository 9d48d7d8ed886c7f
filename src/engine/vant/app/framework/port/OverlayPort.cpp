#include "engine/vant/app/framework/port/OverlayPort.h"

namespace Vant {

OverlayPort::~OverlayPort() = default;

} // namespace Vant
