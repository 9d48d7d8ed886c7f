#pragma once

#include <cstdint>

namespace Vant {

// Window style bits, read by the window layer when it creates the main window.
enum WindowStyle : std::uint32_t {
    WindowStyle_Popup = 1u << 0, // no frame at all
    WindowStyle_Visible = 1u << 1,
    WindowStyle_ClipChildren = 1u << 2,
    WindowStyle_Caption = 1u << 3,    // title bar
    WindowStyle_SystemMenu = 1u << 4, // window menu and close button
    WindowStyle_MinimizeBox = 1u << 5,
    WindowStyle_MaximizeBox = 1u << 6,
    WindowStyle_SizingBorder = 1u << 7, // resizable by dragging the border
};

enum WindowExStyle : std::uint32_t {
    WindowExStyle_AppWindow = 1u << 0,  // shown in the task bar
    WindowExStyle_WindowEdge = 1u << 1, // raised edge
};

// The main window and the styles it is created with.
struct MainWindow {
    MainWindow();

    // Style pair for the video mode: full screen and borderless use the first, windowed the second.
    std::uint32_t GetStyle(bool fullScreenOrBorderless) const {
        return fullScreenOrBorderless ? m_fullScreenStyle : m_windowedStyle;
    }
    std::uint32_t GetExStyle(bool fullScreenOrBorderless) const {
        return fullScreenOrBorderless ? m_fullScreenExStyle : m_windowedExStyle;
    }

    void* m_window;
    // Set by the window code while the window is active; the crash screenshot is taken only then.
    std::uint8_t m_active;
    std::uint32_t m_fullScreenStyle;
    std::uint32_t m_fullScreenExStyle;
    std::uint32_t m_windowedStyle;
    std::uint32_t m_windowedExStyle;
};

} // namespace Vant
