#include "engine/vant/app/framework/port/HeadlessRenderBackendPort.h"

#include <iterator>

namespace Vant {
namespace {

constexpr RenderDisplayMode kHeadlessModes[] = {
    {640, 480},   {800, 600},   {1024, 768},  {1280, 720},  {1280, 800},  {1280, 1024}, {1366, 768},
    {1440, 900},  {1600, 900},  {1680, 1050}, {1920, 1080}, {1920, 1200}, {2560, 1080}, {2560, 1440},
    {2560, 1600}, {3440, 1440}, {3840, 2160}, {5120, 2880}, {7680, 4320},
};

} // namespace

HeadlessRenderBackendPort::HeadlessRenderBackendPort() {
    RenderAdapterInfo adapter;
    adapter.index = 0;
    adapter.name = "Headless";
    adapter.description = "0#Headless";
    m_adapters.push_back(adapter);

    RenderDisplayInfo display;
    display.name = "Headless";
    display.width = 1920;
    display.height = 1080;
    display.primary = true;
    display.modes.assign(std::begin(kHeadlessModes), std::end(kHeadlessModes));
    m_displays.push_back(display);
}

HeadlessRenderBackendPort::~HeadlessRenderBackendPort() = default;

std::uint32_t HeadlessRenderBackendPort::GetCapabilityFlags() const { return 0; }

std::uint32_t HeadlessRenderBackendPort::GetShadingRateTileSize() const { return 0; }

bool HeadlessRenderBackendPort::IsD3D12Supported() const { return m_d3d12Supported; }

void HeadlessRenderBackendPort::EnumerateAdapters(bool, Vector<RenderAdapterInfo>& adapters) const {
    adapters = m_adapters;
}

void HeadlessRenderBackendPort::GetDisplays(Vector<RenderDisplayInfo>& displays) const { displays = m_displays; }

} // namespace Vant
