#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

struct RenderAdapterInfo;
struct RenderDisplayInfo;

// How the framework turns the render and window settings into what the machine can do. Each takes
// the setting's text and what the back end reports, and gives the value to store.

// An adapter identifier "<index>#<name>": the index is the decimal number at the start of the text
// before the first "#" (an optional minus; 0 when there is no number or it overflows). Without "#":
// index -1 and an empty name, the default adapter.
struct VideoAdapterId {
    std::int32_t index = -1;
    UtfString name;
};
VideoAdapterId ParseVideoAdapterId(UtfStringView text);

// A video mode "<width>x<height>:<bits>": valid only with exactly three parts between the "x" and
// ":" characters; width and height are the decimal numbers at the start of the first two (0 when
// there is none). The bits are not read.
bool ParseVideoModeSize(UtfStringView text, std::uint32_t& width, std::uint32_t& height);

// "dx12" when exactly that was asked for and the back end runs here; otherwise empty (Direct3D 11).
UtfString SelectRenderSystemName(UtfStringView requested, bool d3d12Supported);
// The identifier when an adapter has its index and name; otherwise empty.
UtfString SelectVideoAdapter(UtfStringView configured, const Vector<RenderAdapterInfo>& adapters);
// The display of that name; else the first primary display, else the first one; unchanged without
// displays.
UtfString SelectMonitor(UtfStringView configured, const Vector<RenderDisplayInfo>& displays);
// On the display named `monitor`: the mode when it is valid and the display shows its size, else the
// display's current size as "<width>x<height>:32". Unchanged when no display has that name.
UtfString SelectVideoMode(UtfStringView configured, UtfStringView monitor, const Vector<RenderDisplayInfo>& displays);

} // namespace Vant
