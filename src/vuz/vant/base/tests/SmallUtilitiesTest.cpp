#include <gtest/gtest.h>

#include <vector>

#include "vuz/vant/base/MainWindow.h"
#include "vuz/vant/base/ScopedResource.h"

namespace {

TEST(ScopedResource, ReleasesItsHandleExactlyOnceAtScopeEnd) {
    std::vector<void*> released;
    int deviceContext = 0;
    {
        Vant::ScopedResource<> holder(&deviceContext, [&](void* handle) { released.push_back(handle); });
        EXPECT_EQ(holder.Get(), &deviceContext);
        EXPECT_TRUE(released.empty());
    }
    EXPECT_EQ(released, std::vector<void*>{&deviceContext});
}

TEST(ScopedResource, EmptyReleaseFunctionDoesNothing) {
    Vant::ScopedResource<int> holder(5, nullptr);
    EXPECT_EQ(holder.Get(), 5);
}

TEST(MainWindow, WindowedStyleCannotBeResizedOrMaximised) {
    const Vant::MainWindow window;
    EXPECT_EQ(window.m_window, nullptr);
    EXPECT_EQ(window.m_active, 0);

    const std::uint32_t windowed = window.GetStyle(false);
    EXPECT_TRUE(windowed & Vant::WindowStyle_Caption);
    EXPECT_TRUE(windowed & Vant::WindowStyle_SystemMenu);
    EXPECT_TRUE(windowed & Vant::WindowStyle_MinimizeBox);
    EXPECT_TRUE(windowed & Vant::WindowStyle_Visible);
    EXPECT_FALSE(windowed & Vant::WindowStyle_MaximizeBox);
    EXPECT_FALSE(windowed & Vant::WindowStyle_SizingBorder);
    EXPECT_FALSE(windowed & Vant::WindowStyle_Popup);
    EXPECT_EQ(window.GetExStyle(false), Vant::WindowExStyle_AppWindow | Vant::WindowExStyle_WindowEdge);

    const std::uint32_t fullScreen = window.GetStyle(true);
    EXPECT_EQ(fullScreen, Vant::WindowStyle_Popup | Vant::WindowStyle_Visible | Vant::WindowStyle_ClipChildren);
    EXPECT_EQ(window.GetExStyle(true), Vant::WindowExStyle_AppWindow);
}

} // namespace
