#pragma once

#include <cstdint>

namespace Vant {

// The render system as the framework reads it, until the render layer and its back ends land.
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
};

} // namespace Vant
