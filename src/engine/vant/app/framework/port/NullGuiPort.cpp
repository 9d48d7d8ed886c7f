#include "engine/vant/app/framework/port/NullGuiPort.h"

#include "engine/vant/app/framework/port/GuiRenderBuffersPort.h"
#include "engine/vant/app/framework/port/OverlayPort.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {
namespace {

class NullGuiRenderBuffers final : public GuiRenderBuffersPort {
public:
    NullGuiRenderBuffers(std::uint32_t renderableCapacity, std::uint32_t vertexCapacity)
        : m_renderableCapacity(renderableCapacity), m_vertexCapacity(vertexCapacity) {}

    void LogUsage() const override {
        Log(UtfString::Format("GUI renderables current/max: 0/%u", m_renderableCapacity).c_str());
        Log("    render cmd current/max:  0/0");
        Log("    stencil cmd current/max: 0/0");
        Log("    camera cmd current/max:  0/0");
        Log(UtfString::Format("GUI vertex buffer max count: 0/%u", m_vertexCapacity).c_str());
        Log("    index buffer max count:  0/0");
    }

private:
    std::uint32_t m_renderableCapacity;
    std::uint32_t m_vertexCapacity;
};

} // namespace

UniquePtr<GuiRenderBuffersPort> NullGuiPort::CreateRenderBuffers(std::uint32_t renderableCapacity,
                                                                 std::uint32_t vertexCapacity) {
    return MakeUnique<NullGuiRenderBuffers>(GetAllocatorCore(), renderableCapacity, vertexCapacity);
}

UniquePtr<OverlayPort> NullGuiPort::CreateOverlay(const char*) { return UniquePtr<OverlayPort>(); }

void NullGuiPort::ClearCachedItems() {}

void NullGuiPort::RemoveLanguageCallback() {}

} // namespace Vant
