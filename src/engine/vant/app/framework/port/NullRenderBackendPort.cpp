#include "engine/vant/app/framework/port/NullRenderBackendPort.h"

#include "engine/vant/app/framework/port/RenderDisplayInfo.h"

namespace Vant {

std::uint32_t NullRenderBackendPort::GetCapabilityFlags() const { return 0; }

std::uint32_t NullRenderBackendPort::GetShadingRateTileSize() const { return 0; }

bool NullRenderBackendPort::IsD3D12Supported() const { return false; }

void NullRenderBackendPort::EnumerateAdapters(bool, Vector<RenderAdapterInfo>& adapters) const { adapters.clear(); }

void NullRenderBackendPort::GetDisplays(Vector<RenderDisplayInfo>& displays) const { displays.clear(); }

} // namespace Vant
