#pragma once

#include "vuz/vant/base/UtfString.h"

namespace Vant {

// The team of a blueprint's entities, by name; turned into a TeamComponent when the blueprint loads.
struct TeamDesc {
    UtfString team;
};

} // namespace Vant
