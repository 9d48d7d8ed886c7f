#pragma once

#include <cstdint>
#include <utility>

#include "engine/vant/app/framework/port/RenderDisplayInfo.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {
class RenderBackendPort;
} // namespace Vant

namespace Marrowlance {

// The adapter records that the library hands to callers that choose a render system, an adapter, a
// display and a mode before the game starts. Texts are UTF-8 and live as long as their record.
struct ExportedVideoDisplay {
    Vant::Vector<Vant::RenderDisplayMode> modes;
    Vant::RenderDisplayMode defaultMode;
    Vant::UtfString name;
    Vant::UtfString monitorName;
    std::uint8_t primary = 0;
};

struct ExportedVideoAdapter {
    Vant::UtfString name;
    Vant::UtfString encodedName;
    // Bit 2 raytracing, bit 3 variable-rate shading.
    std::uint32_t capabilities = 0;
    Vant::Vector<ExportedVideoDisplay> displays;
    std::uint8_t primary = 0;
};

using ExportedVideoAdapterList = Vant::Vector<ExportedVideoAdapter>;

// The adapter lists by render-system name ("dx11", "dx12"), kept sorted byte-wise.
class VideoAdapterContext {
public:
    // The list of that name, inserted empty in sort order when missing.
    ExportedVideoAdapterList& GetOrInsert(Vant::UtfStringView name);
    // The list of that name; std::out_of_range "flat_map::at key not found" when missing.
    ExportedVideoAdapterList& At(Vant::UtfStringView name);
    std::size_t GetSize() const { return m_lists.size(); }

private:
    Vant::Vector<std::pair<Vant::UtfString, ExportedVideoAdapterList>> m_lists;
};

// The back end's adapters (Direct3D 12 or 11), each with the displays the back end reports.
void FillVideoAdapterList(const Vant::RenderBackendPort& backend, bool d3d12, ExportedVideoAdapterList& list);
// "dx11" filled from Direct3D 11; "dx12" always present, filled only when Direct3D 12 is supported.
void FillVideoAdapterContext(const Vant::RenderBackendPort& backend, VideoAdapterContext& context);
// The element at a signed index; std::out_of_range "vector::at out of range" for a negative index or
// one at or beyond the count.
template <class T> T& VideoRecordAt(Vant::Vector<T>& records, std::int32_t index);

} // namespace Marrowlance

// The library's video exports; pointers are opaque to the caller.
extern "C" {
__attribute__((visibility("default"))) Marrowlance::VideoAdapterContext* CreateVideoAdapterContext();
__attribute__((visibility("default"))) void DestroyVideoAdapterContext(Marrowlance::VideoAdapterContext* context);
__attribute__((visibility("default"))) Marrowlance::ExportedVideoAdapterList*
GetVideoAdaptersForRenderSystem(Marrowlance::VideoAdapterContext* context, const char* renderSystem);
__attribute__((visibility("default"))) Marrowlance::ExportedVideoAdapterList* GetD3D11SupportedVideoAdapterList();
__attribute__((visibility("default"))) Marrowlance::ExportedVideoAdapterList* GetD3D12SupportedVideoAdapterList();
__attribute__((visibility("default"))) std::uint32_t GetD3D12SupportedFlags();
__attribute__((visibility("default"))) std::uint32_t IsD3D12Supported();
__attribute__((visibility("default"))) std::uint32_t
GetVideoAdaptersCount(const Marrowlance::ExportedVideoAdapterList* list);
__attribute__((visibility("default"))) Marrowlance::ExportedVideoAdapter*
GetVideoAdapter(Marrowlance::ExportedVideoAdapterList* list, std::int32_t index);
__attribute__((visibility("default"))) const char*
GetVideoAdapterName(const Marrowlance::ExportedVideoAdapter* adapter);
__attribute__((visibility("default"))) const char*
GetVideoAdapterEncodedName(const Marrowlance::ExportedVideoAdapter* adapter);
__attribute__((visibility("default"))) std::uint32_t
GetVideoAdapterPrimaryFlag(const Marrowlance::ExportedVideoAdapter* adapter);
__attribute__((visibility("default"))) std::uint8_t
GetVideoAdapterRaytracingFlag(const Marrowlance::ExportedVideoAdapter* adapter);
__attribute__((visibility("default"))) std::uint8_t
GetVideoAdapterVrsFlag(const Marrowlance::ExportedVideoAdapter* adapter);
__attribute__((visibility("default"))) std::uint32_t
GetVideoAdapterDisplaysCount(const Marrowlance::ExportedVideoAdapter* adapter);
__attribute__((visibility("default"))) Marrowlance::ExportedVideoDisplay*
GetVideoAdapterDisplay(Marrowlance::ExportedVideoAdapter* adapter, std::int32_t index);
__attribute__((visibility("default"))) const char*
GetVideoDisplayName(const Marrowlance::ExportedVideoDisplay* display);
__attribute__((visibility("default"))) const char*
GetVideoMonitorName(const Marrowlance::ExportedVideoDisplay* display);
__attribute__((visibility("default"))) std::uint32_t
GetVideoDisplayPrimaryFlag(const Marrowlance::ExportedVideoDisplay* display);
__attribute__((visibility("default"))) std::uint32_t
GetVideoDisplayModesCount(const Marrowlance::ExportedVideoDisplay* display);
__attribute__((visibility("default"))) Vant::RenderDisplayMode*
GetVideoDisplayMode(Marrowlance::ExportedVideoDisplay* display, std::int32_t index);
__attribute__((visibility("default"))) Vant::RenderDisplayMode*
GetVideoDisplayDefaultMode(Marrowlance::ExportedVideoDisplay* display);
__attribute__((visibility("default"))) std::uint32_t GetVideoModeWidth(const Vant::RenderDisplayMode* mode);
__attribute__((visibility("default"))) std::uint32_t GetVideoModeHeight(const Vant::RenderDisplayMode* mode);
}
