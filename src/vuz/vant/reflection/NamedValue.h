#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/PrimitiveValue.h"

namespace Vant {

struct NamedValue {
    UtfString name;
    PrimitiveValue value;
};

} // namespace Vant
