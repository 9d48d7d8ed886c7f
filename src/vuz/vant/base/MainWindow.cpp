#include "vuz/vant/base/MainWindow.h"

namespace Vant {

// Windowed: caption, system menu and minimise, but neither maximise nor a sizing border.
MainWindow::MainWindow()
    : m_window(nullptr), m_active(0),
      m_fullScreenStyle(WindowStyle_Popup | WindowStyle_Visible | WindowStyle_ClipChildren),
      m_fullScreenExStyle(WindowExStyle_AppWindow),
      m_windowedStyle(WindowStyle_Visible | WindowStyle_ClipChildren | WindowStyle_Caption | WindowStyle_SystemMenu |
                      WindowStyle_MinimizeBox),
      m_windowedExStyle(WindowExStyle_AppWindow | WindowExStyle_WindowEdge) {}

} // namespace Vant
