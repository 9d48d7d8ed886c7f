#pragma once

#include "engine/vant/app/framework/port/RenderBackendPort.h"

namespace Vant {

// No capability, no shading-rate tiles.
class NullRenderBackendPort final : public RenderBackendPort {
public:
    std::uint32_t GetCapabilityFlags() const override;
    std::uint32_t GetShadingRateTileSize() const override;
};

} // namespace Vant
