#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "RenderSystems/Direct3D11/VideoAdapter.h"
#include "vuz/vant/compat/Vector.h"

namespace VideoAdapterTest {

Vant::VideoAdapter MakeAdapter(int index, const char* name) {
    Vant::VideoAdapter adapter;
    adapter.index = index;
    adapter.name = name;
    adapter.encodedName = "1#a name longer than fifteen bytes";
    adapter.capabilities.vendor = 0x10DE;
    adapter.capabilities.deviceName = "a device name longer than fifteen bytes";
    adapter.capabilities.shaderProfiles.insert("vs_5_0");
    adapter.capabilities.deviceOutputs.emplace_back();
    adapter.capabilities.deviceOutputs.back().monitorName = "monitor";
    adapter.primary = index == 0;
    return adapter;
}

TEST(VideoAdapter, AMoveTakesTheNamesAndCopiesTheCapabilities) {
    Vant::VideoAdapter source = MakeAdapter(2, "an adapter name longer than fifteen bytes");
    const char* nameBuffer = source.name.data();

    Vant::VideoAdapter moved(std::move(source));
    EXPECT_EQ(moved.index, 2);
    EXPECT_EQ(moved.name.data(), nameBuffer) << "the name's buffer changes hands";
    EXPECT_EQ(moved.name, "an adapter name longer than fifteen bytes");
    EXPECT_EQ(moved.encodedName, "1#a name longer than fifteen bytes");
    EXPECT_TRUE(source.name.empty());
    EXPECT_TRUE(source.encodedName.empty());
    // The source keeps its capability record whole.
    EXPECT_EQ(source.capabilities.vendor, 0x10DEu);
    EXPECT_EQ(source.capabilities.deviceName, "a device name longer than fifteen bytes");
    EXPECT_EQ(source.capabilities.shaderProfiles.count("vs_5_0"), 1u);
    ASSERT_EQ(source.capabilities.deviceOutputs.size(), 1u);
    EXPECT_EQ(moved.capabilities.deviceName, source.capabilities.deviceName);
    EXPECT_NE(moved.capabilities.deviceName.data(), source.capabilities.deviceName.data());
    EXPECT_EQ(moved.capabilities.deviceOutputs[0].monitorName, "monitor");

    Vant::VideoAdapter assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.name.data(), nameBuffer);
    EXPECT_TRUE(moved.name.empty());
    EXPECT_EQ(moved.capabilities.vendor, 0x10DEu);
    EXPECT_EQ(assigned.capabilities.shaderProfiles.count("vs_5_0"), 1u);
    EXPECT_FALSE(assigned.primary);

    Vant::VideoAdapter& same = assigned;
    assigned = std::move(same);
    EXPECT_EQ(assigned.name, "an adapter name longer than fifteen bytes");
    EXPECT_EQ(assigned.capabilities.deviceName, "a device name longer than fifteen bytes");
}

TEST(VideoAdapter, AListGrowsAndSortsByMovingItsEntries) {
    Vant::Vector<Vant::VideoAdapter> adapters;
    for (int i = 4; i >= 0; --i)
        adapters.push_back(MakeAdapter(i, i % 2 ? "odd adapter name, longer than fifteen" : "even"));
    std::sort(adapters.begin(), adapters.end(),
              [](const Vant::VideoAdapter& a, const Vant::VideoAdapter& b) { return a.index < b.index; });
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(adapters[i].index, i);
        EXPECT_EQ(adapters[i].name, i % 2 ? "odd adapter name, longer than fifteen" : "even");
        EXPECT_EQ(adapters[i].capabilities.deviceOutputs.size(), 1u);
    }
    EXPECT_TRUE(adapters[0].primary);
}

} // namespace VideoAdapterTest
