#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/UnorderedSet.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

// What the player unlocked and crafted so far.
struct CraftingSystemDataComponent {
    CraftingSystemDataComponent();
    CraftingSystemDataComponent(const CraftingSystemDataComponent& other);
    CraftingSystemDataComponent(CraftingSystemDataComponent&& other);
    CraftingSystemDataComponent& operator=(const CraftingSystemDataComponent& other);
    ~CraftingSystemDataComponent();

    Vant::Vector<Vant::UtfString> unlocked_resources;
    Vant::UnorderedSet<Vant::UtfString> crafted_items;
    bool initialized = false;
    bool armory_build = false;
};

} // namespace Marrowlance
