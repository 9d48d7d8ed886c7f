#pragma once

#include "engine/vant/app/framework/port/RenderBackendPort.h"

namespace Vant {

// No capability, no shading-rate tiles, no Direct3D 12, no adapters and no displays.
class NullRenderBackendPort final : public RenderBackendPort {
public:
    std::uint32_t GetCapabilityFlags() const override;
    std::uint32_t GetShadingRateTileSize() const override;
    bool IsD3D12Supported() const override;
    void EnumerateAdapters(bool d3d12, Vector<RenderAdapterInfo>& adapters) const override;
    void GetDisplays(Vector<RenderDisplayInfo>& displays) const override;
};

} // namespace Vant
