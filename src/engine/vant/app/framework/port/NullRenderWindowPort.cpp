#include "engine/vant/app/framework/port/NullRenderWindowPort.h"

namespace Vant {

std::uint32_t NullRenderWindowPort::GetWidth() const { return m_width; }

std::uint32_t NullRenderWindowPort::GetHeight() const { return m_height; }

bool NullRenderWindowPort::IsFullScreen() const { return m_fullScreen; }

bool NullRenderWindowPort::IsBorderless() const { return m_borderless; }

bool NullRenderWindowPort::CanDraw() const { return true; }

void NullRenderWindowPort::SetMode(std::uint32_t width, std::uint32_t height, bool fullScreen, bool borderless) {
    m_width = width;
    m_height = height;
    m_fullScreen = fullScreen;
    m_borderless = borderless;
}

} // namespace Vant
