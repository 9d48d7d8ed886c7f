#pragma once

#include <cstdint>

namespace Vant {

// The application's render window as the render thread uses it, until the window layer lands.
class RenderWindowPort {
public:
    RenderWindowPort() = default;
    RenderWindowPort(const RenderWindowPort&) = delete;
    RenderWindowPort& operator=(const RenderWindowPort&) = delete;
    virtual ~RenderWindowPort();

    virtual std::uint32_t GetWidth() const = 0;
    virtual std::uint32_t GetHeight() const = 0;
    virtual bool IsFullScreen() const = 0;
    virtual bool IsBorderless() const = 0;
    // False while the window cannot be drawn to (minimised, gone).
    virtual bool CanDraw() const = 0;
    virtual void SetMode(std::uint32_t width, std::uint32_t height, bool fullScreen, bool borderless) = 0;
    // Shows the last drawn frame once more.
    virtual void Present();
    // The window's own handling of focus and of the application's suspension; render thread.
    virtual void OnFocusGained();
    virtual void OnFocusLost();
    virtual void OnSuspend();
    virtual void OnResume();
};

} // namespace Vant
