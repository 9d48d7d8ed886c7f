#pragma once

#include <cstdint>

#include "vuz/vant/compat/Vector.h"

namespace Vant {

struct RenderAdapterInfo;
struct RenderDisplayInfo;

// The render system as the framework reads it, until the render layer and its back ends land: the
// support check and adapter enumeration of the back ends (asked before the render system exists),
// and the display list and capabilities of the render system the application created.
class RenderBackendPort {
public:
    // Bits of the capability word.
    static constexpr std::uint32_t kCapabilityRaytracing = 0x4;
    static constexpr std::uint32_t kCapabilityFsrFp16 = 0x20;

    RenderBackendPort() = default;
    RenderBackendPort(const RenderBackendPort&) = delete;
    RenderBackendPort& operator=(const RenderBackendPort&) = delete;
    virtual ~RenderBackendPort();

    virtual std::uint32_t GetCapabilityFlags() const = 0;
    // 8, 16 or 32; any other value: no variable-rate shading.
    virtual std::uint32_t GetShadingRateTileSize() const = 0;
    // Whether the Direct3D 12 back end can run on this machine.
    virtual bool IsD3D12Supported() const = 0;
    // The adapters of the Direct3D 12 back end, or of the Direct3D 11 one, in enumeration order.
    virtual void EnumerateAdapters(bool d3d12, Vector<RenderAdapterInfo>& adapters) const = 0;
    virtual void GetDisplays(Vector<RenderDisplayInfo>& displays) const = 0;
};

} // namespace Vant
