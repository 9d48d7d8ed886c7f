#pragma once

#include <cstddef>

#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

// Calls fn with each piece of a "|"-separated list of names, empty pieces included: the text form
// of type, team and physics group masks.
template <class Fn> void ForEachMaskName(UtfStringView text, Fn&& fn) {
    const char* begin = text.data();
    const char* const end = begin + text.size();
    for (;;) {
        const char* cut = begin;
        while (cut != end && *cut != '|')
            ++cut;
        fn(UtfStringView(begin, static_cast<std::size_t>(cut - begin)));
        if (cut == end)
            return;
        begin = cut + 1;
    }
}

} // namespace Vant
