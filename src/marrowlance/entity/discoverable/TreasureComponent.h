#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/data/Database.h"

namespace Marrowlance {

// A hidden treasure: the blueprint spawned when it is opened, with the values handed to it.
struct TreasureComponent {
    TreasureComponent();
    TreasureComponent(const TreasureComponent& other);
    TreasureComponent(TreasureComponent&& other);
    TreasureComponent& operator=(const TreasureComponent& other);
    ~TreasureComponent();

    Vant::Database database;
    Vant::UtfString bp;
    std::int32_t lvl = 1;
    bool is_discovered = false;
    bool auto_reveal = false;
};

} // namespace Marrowlance
