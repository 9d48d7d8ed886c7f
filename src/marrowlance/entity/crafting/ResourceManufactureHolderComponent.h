#pragma once

#include "marrowlance/resource/GameplayResourceDefHolder.h"

namespace Marrowlance {

// A holder that manufactures one gameplay resource. Plain data: the definition is only referred to.
struct ResourceManufactureHolderComponent {
    GameplayResourceDefHolder resource;
    // The resource was found among the unlocked ones; once set it stays set.
    bool checked = false;
};

} // namespace Marrowlance
