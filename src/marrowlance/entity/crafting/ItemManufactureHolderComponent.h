#pragma once

#include "vuz/vant/base/UtfString.h"

namespace Marrowlance {

// A holder that manufactures one consumable item.
struct ItemManufactureHolderComponent {
    // The blueprint name of the item.
    Vant::UtfString item;
};

} // namespace Marrowlance
