#pragma once

namespace Vant {

// The GUI render buffers of the render thread, until GUI rendering lands.
class GuiRenderBuffersPort {
public:
    GuiRenderBuffersPort() = default;
    GuiRenderBuffersPort(const GuiRenderBuffersPort&) = delete;
    GuiRenderBuffersPort& operator=(const GuiRenderBuffersPort&) = delete;
    virtual ~GuiRenderBuffersPort();

    // Logs how much of the buffers is used ("GUI renderables current/max: " and the lines after).
    virtual void LogUsage() const = 0;
};

} // namespace Vant
