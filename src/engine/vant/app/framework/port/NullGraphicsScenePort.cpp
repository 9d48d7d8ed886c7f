#include "engine/vant/app/framework/port/NullGraphicsScenePort.h"

namespace Vant {

bool NullGraphicsScenePort::HasFrame() const { return false; }

void NullGraphicsScenePort::Stop() {}

void NullGraphicsScenePort::SetInterpolationDelay(float) {}

std::uint32_t NullGraphicsScenePort::GetGuiSlot() const { return 0; }

} // namespace Vant
