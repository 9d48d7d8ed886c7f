#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

// One line of an item's stats as the inventory shows it.
struct ItemStat {
    Vant::UtfString name;
    Vant::UtfString value;
    Vant::UtfString icon;
    // The value is shown as a percentage.
    bool percent = false;
};

struct ItemStatComponent {
    Vant::Vector<ItemStat> stats;
};

} // namespace Marrowlance
