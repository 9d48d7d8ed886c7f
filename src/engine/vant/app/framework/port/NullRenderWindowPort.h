#pragma once

#include "engine/vant/app/framework/port/RenderWindowPort.h"

namespace Vant {

// A window that always draws and keeps the last mode it was given.
class NullRenderWindowPort final : public RenderWindowPort {
public:
    std::uint32_t GetWidth() const override;
    std::uint32_t GetHeight() const override;
    bool IsFullScreen() const override;
    bool IsBorderless() const override;
    bool CanDraw() const override;
    void SetMode(std::uint32_t width, std::uint32_t height, bool fullScreen, bool borderless) override;

private:
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    bool m_fullScreen = false;
    bool m_borderless = false;
};

} // namespace Vant
