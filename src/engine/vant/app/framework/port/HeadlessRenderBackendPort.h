#pragma once

#include "engine/vant/app/framework/port/RenderBackendPort.h"
#include "engine/vant/app/framework/port/RenderDisplayInfo.h"

namespace Vant {

// The render back end of a run without a graphics device: both back ends "run", with one adapter
// "0#Headless", and the render system has one primary display "Headless" of 1920 by 1080 that
// shows the common sizes from 640 by 480 to 7680 by 4320. Tests replace the answers. No
// capabilities, no shading-rate tiles.
class HeadlessRenderBackendPort final : public RenderBackendPort {
public:
    HeadlessRenderBackendPort();
    ~HeadlessRenderBackendPort() override;

    std::uint32_t GetCapabilityFlags() const override;
    std::uint32_t GetShadingRateTileSize() const override;
    bool IsD3D12Supported() const override;
    void EnumerateAdapters(bool d3d12, Vector<RenderAdapterInfo>& adapters) const override;
    void GetDisplays(Vector<RenderDisplayInfo>& displays) const override;

    void SetD3D12Supported(bool supported) { m_d3d12Supported = supported; }
    // The same adapters for both back ends.
    void SetAdapters(const Vector<RenderAdapterInfo>& adapters) { m_adapters = adapters; }
    void SetDisplays(const Vector<RenderDisplayInfo>& displays) { m_displays = displays; }

private:
    bool m_d3d12Supported = true;
    Vector<RenderAdapterInfo> m_adapters;
    Vector<RenderDisplayInfo> m_displays;
};

} // namespace Vant
