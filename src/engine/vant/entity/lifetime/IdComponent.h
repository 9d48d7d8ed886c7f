#pragma once

#include "vuz/vant/base/UtfString.h"

namespace Vant {

// An entity's name, as children are found by it.
struct IdComponent {
    UtfString name;
};

} // namespace Vant
