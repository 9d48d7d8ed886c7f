#pragma once

#include <cstdint>

#include "GloamMain/RenderSystemCapabilities.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

// One graphics adapter found by an adapter enumeration: its enumeration index, its name, the name
// with the index that settings store ("1#Name"), its capabilities and whether it is the primary one.
// Lists of adapters grow and sort by moving entries: a move takes the names and copies the rest, so
// the source keeps its capabilities.
struct VideoAdapter {
    VideoAdapter();
    VideoAdapter(VideoAdapter&& other);
    VideoAdapter& operator=(VideoAdapter&& other);
    ~VideoAdapter();

    std::int32_t index = 0;
    UtfString name;
    UtfString encodedName;
    Gloam::RenderSystemCapabilities capabilities;
    bool primary = false;
};

} // namespace Vant
