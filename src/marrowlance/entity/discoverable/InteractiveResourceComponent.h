#pragma once

#include "vuz/vant/base/IdString.h"

namespace Marrowlance {

// The resource slot an interactive entity fills.
struct InteractiveResourceComponent {
    Vant::IdString slot;
};

} // namespace Marrowlance
