#pragma once

#include "vuz/vant/base/IdString.h"

namespace Vant {

// A place where the player's entity is spawned: the blueprint spawned there, and a switch that takes
// the point out of use.
struct SpawnPointComponent {
    // The blueprint is the name of the empty text (its hash, not 0); the point is in use.
    SpawnPointComponent();

    IdString blueprint;
    bool disabled = false;
};

} // namespace Vant
