#include "marrowlance/app/VideoAdapterExports.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "engine/vant/app/framework/port/HeadlessRenderBackendPort.h"
#include "engine/vant/app/framework/port/RenderBackendPort.h"
#include "vuz/vant/base/Allocator.h"

namespace Marrowlance {

namespace {

// Byte-wise, a shorter text first on a common prefix.
bool VideoNameBefore(const Vant::UtfString& a, Vant::UtfStringView b) {
    const std::size_t common = std::min(a.size(), b.size());
    const int order = common ? std::memcmp(a.c_str(), b.data(), common) : 0;
    return order < 0 || (order == 0 && a.size() < b.size());
}

// The back end of the platform: the library has no other before the render layer lands, and this
// machine has no Direct3D 12.
const Vant::RenderBackendPort& VideoBackend() {
    static const Vant::HeadlessRenderBackendPort* backend = [] {
        auto* made = new Vant::HeadlessRenderBackendPort();
        made->SetD3D12Supported(false);
        return made;
    }();
    return *backend;
}

} // namespace

ExportedVideoAdapterList& VideoAdapterContext::GetOrInsert(Vant::UtfStringView name) {
    auto it = std::lower_bound(m_lists.begin(), m_lists.end(), name, [](const auto& entry, Vant::UtfStringView key) {
        return VideoNameBefore(entry.first, key);
    });
    if (it == m_lists.end() || it->first != name)
        it = m_lists.emplace(it, Vant::UtfString(name), ExportedVideoAdapterList());
    return it->second;
}

ExportedVideoAdapterList& VideoAdapterContext::At(Vant::UtfStringView name) {
    auto it = std::lower_bound(m_lists.begin(), m_lists.end(), name, [](const auto& entry, Vant::UtfStringView key) {
        return VideoNameBefore(entry.first, key);
    });
    if (it == m_lists.end() || it->first != name)
        throw std::out_of_range("flat_map::at key not found");
    return it->second;
}

template <class T> T& VideoRecordAt(Vant::Vector<T>& records, std::int32_t index) {
    if (static_cast<std::uint64_t>(static_cast<std::int64_t>(index)) >= records.size())
        throw std::out_of_range("vector::at out of range");
    return records[static_cast<std::size_t>(index)];
}

template ExportedVideoAdapter& VideoRecordAt(Vant::Vector<ExportedVideoAdapter>&, std::int32_t);
template ExportedVideoDisplay& VideoRecordAt(Vant::Vector<ExportedVideoDisplay>&, std::int32_t);
template Vant::RenderDisplayMode& VideoRecordAt(Vant::Vector<Vant::RenderDisplayMode>&, std::int32_t);

void FillVideoAdapterList(const Vant::RenderBackendPort& backend, bool d3d12, ExportedVideoAdapterList& list) {
    Vant::Vector<Vant::RenderAdapterInfo> adapters;
    backend.EnumerateAdapters(d3d12, adapters);
    Vant::Vector<Vant::RenderDisplayInfo> displays;
    backend.GetDisplays(displays);
    for (std::size_t i = 0; i < adapters.size(); ++i) {
        ExportedVideoAdapter adapter;
        adapter.name = adapters[i].description.empty() ? adapters[i].name : adapters[i].description;
        adapter.encodedName = adapters[i].name;
        adapter.capabilities = backend.GetCapabilityFlags() & Vant::RenderBackendPort::kCapabilityRaytracing;
        const std::uint32_t tile = backend.GetShadingRateTileSize();
        if (tile == 8 || tile == 16 || tile == 32)
            adapter.capabilities |= 0x8;
        adapter.primary = i == 0;
        for (const Vant::RenderDisplayInfo& info : displays) {
            ExportedVideoDisplay display;
            display.modes = info.modes;
            display.defaultMode.width = info.width;
            display.defaultMode.height = info.height;
            display.name = info.name;
            display.monitorName = info.name;
            display.primary = info.primary;
            adapter.displays.push_back(std::move(display));
        }
        list.push_back(std::move(adapter));
    }
}

void FillVideoAdapterContext(const Vant::RenderBackendPort& backend, VideoAdapterContext& context) {
    FillVideoAdapterList(backend, false, context.GetOrInsert("dx11"));
    ExportedVideoAdapterList& dx12 = context.GetOrInsert("dx12");
    if (backend.IsD3D12Supported())
        FillVideoAdapterList(backend, true, dx12);
}

} // namespace Marrowlance

using Marrowlance::ExportedVideoAdapter;
using Marrowlance::ExportedVideoAdapterList;
using Marrowlance::ExportedVideoDisplay;

Marrowlance::VideoAdapterContext* CreateVideoAdapterContext() {
    auto* context = new (std::nothrow) Marrowlance::VideoAdapterContext();
    if (context)
        Marrowlance::FillVideoAdapterContext(Marrowlance::VideoBackend(), *context);
    return context;
}

void DestroyVideoAdapterContext(Marrowlance::VideoAdapterContext* context) { delete context; }

ExportedVideoAdapterList* GetVideoAdaptersForRenderSystem(Marrowlance::VideoAdapterContext* context,
                                                          const char* renderSystem) {
    return &context->At(renderSystem ? renderSystem : "");
}

ExportedVideoAdapterList* GetD3D11SupportedVideoAdapterList() {
    auto* list = new ExportedVideoAdapterList();
    Marrowlance::FillVideoAdapterList(Marrowlance::VideoBackend(), false, *list);
    return list;
}

ExportedVideoAdapterList* GetD3D12SupportedVideoAdapterList() {
    auto* list = new ExportedVideoAdapterList();
    Marrowlance::FillVideoAdapterList(Marrowlance::VideoBackend(), true, *list);
    return list;
}

std::uint32_t GetD3D12SupportedFlags() {
    try {
        return Marrowlance::VideoBackend().IsD3D12Supported() ? 1u : 0u;
    } catch (...) {
        return 0u;
    }
}

std::uint32_t IsD3D12Supported() { return Marrowlance::VideoBackend().IsD3D12Supported() ? 1u : 0u; }

std::uint32_t GetVideoAdaptersCount(const ExportedVideoAdapterList* list) {
    return static_cast<std::uint32_t>(list->size());
}

ExportedVideoAdapter* GetVideoAdapter(ExportedVideoAdapterList* list, std::int32_t index) {
    return &Marrowlance::VideoRecordAt(*list, index);
}

const char* GetVideoAdapterName(const ExportedVideoAdapter* adapter) { return adapter->name.c_str(); }

const char* GetVideoAdapterEncodedName(const ExportedVideoAdapter* adapter) { return adapter->encodedName.c_str(); }

std::uint32_t GetVideoAdapterPrimaryFlag(const ExportedVideoAdapter* adapter) { return adapter->primary; }

std::uint8_t GetVideoAdapterRaytracingFlag(const ExportedVideoAdapter* adapter) {
    return static_cast<std::uint8_t>(adapter->capabilities & 0x4);
}

std::uint8_t GetVideoAdapterVrsFlag(const ExportedVideoAdapter* adapter) {
    return static_cast<std::uint8_t>(adapter->capabilities & 0x8);
}

std::uint32_t GetVideoAdapterDisplaysCount(const ExportedVideoAdapter* adapter) {
    return static_cast<std::uint32_t>(adapter->displays.size());
}

ExportedVideoDisplay* GetVideoAdapterDisplay(ExportedVideoAdapter* adapter, std::int32_t index) {
    return &Marrowlance::VideoRecordAt(adapter->displays, index);
}

const char* GetVideoDisplayName(const ExportedVideoDisplay* display) { return display->name.c_str(); }

const char* GetVideoMonitorName(const ExportedVideoDisplay* display) { return display->monitorName.c_str(); }

std::uint32_t GetVideoDisplayPrimaryFlag(const ExportedVideoDisplay* display) { return display->primary; }

std::uint32_t GetVideoDisplayModesCount(const ExportedVideoDisplay* display) {
    return static_cast<std::uint32_t>(display->modes.size());
}

Vant::RenderDisplayMode* GetVideoDisplayMode(ExportedVideoDisplay* display, std::int32_t index) {
    return &Marrowlance::VideoRecordAt(display->modes, index);
}

Vant::RenderDisplayMode* GetVideoDisplayDefaultMode(ExportedVideoDisplay* display) { return &display->defaultMode; }

std::uint32_t GetVideoModeWidth(const Vant::RenderDisplayMode* mode) { return mode->width; }

std::uint32_t GetVideoModeHeight(const Vant::RenderDisplayMode* mode) { return mode->height; }
