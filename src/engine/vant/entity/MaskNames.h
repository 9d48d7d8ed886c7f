#pragma once

#include <cstddef>

#include "vuz/vant/base/StringUtils.h"
#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

// Calls fn with each non-empty name of a "|"-separated list: the text form of type, team and physics
// group masks.
template <class Fn> void ForEachMaskName(UtfStringView text, Fn&& fn) {
    auto sink = [](void* context, const char* begin, std::size_t size) {
        (*static_cast<Fn*>(context))(UtfStringView(begin, size));
    };
    StringUtils::SplitBytes(text, UtfStringView("|", 1), true, UtfStringView(), sink, &fn);
}

} // namespace Vant
