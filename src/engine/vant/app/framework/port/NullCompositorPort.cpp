#include "engine/vant/app/framework/port/NullCompositorPort.h"

namespace Vant {

void NullCompositorPort::DeleteDescriptionDatabase() {}

} // namespace Vant
