#include "engine/vant/app/framework/port/NullRenderBackendPort.h"

namespace Vant {

std::uint32_t NullRenderBackendPort::GetCapabilityFlags() const { return 0; }

std::uint32_t NullRenderBackendPort::GetShadingRateTileSize() const { return 0; }

} // namespace Vant
