#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/vant/app/framework/port/HeadlessRenderBackendPort.h"
#include "marrowlance/app/VideoAdapterExports.h"

namespace VideoAdapterExportsTest {

std::string OutOfRangeText(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::out_of_range& error) {
        return error.what();
    }
    return "no exception";
}

TEST(VideoAdapterExports, Dx12IsAlwaysListedAndFilledOnlyWhenSupported) {
    for (const bool supported : {false, true}) {
        SCOPED_TRACE(supported);
        Vant::HeadlessRenderBackendPort backend;
        backend.SetD3D12Supported(supported);
        Marrowlance::VideoAdapterContext context;
        Marrowlance::FillVideoAdapterContext(backend, context);
        EXPECT_EQ(context.GetSize(), 2u);
        EXPECT_FALSE(context.At("dx11").empty());
        EXPECT_EQ(context.At("dx12").empty(), !supported);
        for (const char* name : {"dx10", "dx1", "DX11", "", "dx11 "})
            EXPECT_EQ(OutOfRangeText([&] { context.At(name); }), "flat_map::at key not found") << name;
    }
}

TEST(VideoAdapterExports, RecordsAreReachedByIndexWithinTheirCount) {
    Marrowlance::VideoAdapterContext* context = CreateVideoAdapterContext();
    ASSERT_NE(context, nullptr);
    Marrowlance::ExportedVideoAdapterList* dx12 = GetVideoAdaptersForRenderSystem(context, "dx12");
    EXPECT_EQ(GetVideoAdaptersCount(dx12), 0u) << "no Direct3D 12 here";
    EXPECT_EQ(IsD3D12Supported(), 0u);
    EXPECT_EQ(GetD3D12SupportedFlags(), 0u);
    EXPECT_EQ(OutOfRangeText([&] { GetVideoAdaptersForRenderSystem(context, "vulkan"); }),
              "flat_map::at key not found");

    Marrowlance::ExportedVideoAdapterList* dx11 = GetVideoAdaptersForRenderSystem(context, "dx11");
    const std::uint32_t count = GetVideoAdaptersCount(dx11);
    ASSERT_GE(count, 1u);
    for (const std::int32_t index : {-1, static_cast<std::int32_t>(count), 1 << 30})
        EXPECT_EQ(OutOfRangeText([&] { GetVideoAdapter(dx11, index); }), "vector::at out of range") << index;
    Marrowlance::ExportedVideoAdapter* adapter = GetVideoAdapter(dx11, 0);
    EXPECT_EQ(GetVideoAdapterPrimaryFlag(adapter), 1u);
    EXPECT_STRNE(GetVideoAdapterName(adapter), "");
    ASSERT_GE(GetVideoAdapterDisplaysCount(adapter), 1u);
    EXPECT_EQ(OutOfRangeText([&] { GetVideoAdapterDisplay(adapter, -1); }), "vector::at out of range");
    Marrowlance::ExportedVideoDisplay* display = GetVideoAdapterDisplay(adapter, 0);
    const std::uint32_t modes = GetVideoDisplayModesCount(display);
    ASSERT_GE(modes, 1u);
    EXPECT_EQ(OutOfRangeText([&] { GetVideoDisplayMode(display, static_cast<std::int32_t>(modes)); }),
              "vector::at out of range");
    EXPECT_GT(GetVideoModeWidth(GetVideoDisplayDefaultMode(display)), 0u);
    EXPECT_GT(GetVideoModeHeight(GetVideoDisplayMode(display, 0)), 0u);
    DestroyVideoAdapterContext(context);
    DestroyVideoAdapterContext(nullptr);
}

} // namespace VideoAdapterExportsTest
