#include "engine/vant/app/framework/RenderSelection.h"

#include <climits>

#include "engine/vant/app/framework/port/RenderDisplayInfo.h"
#include "vuz/vant/base/StringUtils.h"

namespace Vant {

VideoAdapterId ParseVideoAdapterId(UtfStringView text) {
    VideoAdapterId id;
    const char* begin = text.begin();
    const char* end = text.end();
    const char* hash = begin;
    while (hash != end && *hash != '#')
        ++hash;
    if (hash == end)
        return id;
    id.name.assign(hash + 1, static_cast<std::size_t>(end - hash - 1));

    const char* it = begin;
    const bool negative = it != hash && *it == '-';
    if (negative)
        ++it;
    std::int64_t value = 0;
    bool digits = false;
    for (; it != hash && *it >= '0' && *it <= '9'; ++it) {
        digits = true;
        value = value * 10 + (*it - '0');
        if (value > std::int64_t(INT_MAX) + 1) {
            value = 0;
            digits = false;
            break;
        }
    }
    if (negative)
        value = -value;
    id.index = digits && value >= INT_MIN && value <= INT_MAX ? static_cast<std::int32_t>(value) : 0;
    return id;
}

bool ParseVideoModeSize(UtfStringView text, std::uint32_t& width, std::uint32_t& height) {
    Vector<UtfStringView> parts;
    StringUtils::SplitToViews(parts, text, "x:", false);
    if (parts.size() != 3)
        return false;
    width = StringUtils::ParseUInt(parts[0]);
    height = StringUtils::ParseUInt(parts[1]);
    return true;
}

UtfString SelectRenderSystemName(UtfStringView requested, bool d3d12Supported) {
    if (requested == UtfStringView("dx12") && d3d12Supported)
        return UtfString("dx12");
    return UtfString();
}

UtfString SelectVideoAdapter(UtfStringView configured, const Vector<RenderAdapterInfo>& adapters) {
    if (configured.empty())
        return UtfString();
    const VideoAdapterId id = ParseVideoAdapterId(configured);
    for (const RenderAdapterInfo& adapter : adapters) {
        if (adapter.index == id.index && adapter.name == id.name)
            return UtfString(configured);
    }
    return UtfString();
}

UtfString SelectMonitor(UtfStringView configured, const Vector<RenderDisplayInfo>& displays) {
    if (displays.empty())
        return UtfString(configured);
    for (const RenderDisplayInfo& display : displays) {
        if (display.name == configured)
            return UtfString(configured);
    }
    for (const RenderDisplayInfo& display : displays) {
        if (display.primary)
            return display.name;
    }
    return displays.front().name;
}

UtfString SelectVideoMode(UtfStringView configured, UtfStringView monitor, const Vector<RenderDisplayInfo>& displays) {
    for (const RenderDisplayInfo& display : displays) {
        if (display.name != monitor)
            continue;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        if (ParseVideoModeSize(configured, width, height) && display.Supports(width, height))
            return UtfString(configured);
        return UtfString::Format("%dx%d:32", static_cast<int>(display.width), static_cast<int>(display.height));
    }
    return UtfString(configured);
}

} // namespace Vant
