#pragma once

#include "engine/vant/app/framework/port/GuiPort.h"

namespace Vant {

// No overlays; the render buffers hold nothing but report their capacities.
class NullGuiPort final : public GuiPort {
public:
    UniquePtr<GuiRenderBuffersPort> CreateRenderBuffers(std::uint32_t renderableCapacity,
                                                        std::uint32_t vertexCapacity) override;
    UniquePtr<OverlayPort> CreateOverlay(const char* name) override;
    void ClearCachedItems() override;
    void RemoveLanguageCallback() override;
};

} // namespace Vant
