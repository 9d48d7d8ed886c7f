#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// An egg: after its hatch time it becomes a unit of the named blueprint, starting in the named
// state.
struct EggComponent {
    // While set the egg does not count down.
    bool freeze_hatch = false;
    float time_to_hatch = 5.0f;
    // Time left; drawn anew around time_to_hatch when the component is created.
    float hatch_timer = 5.0f;
    // The spawner that laid the egg, told of its hatching.
    Vant::Entity spawner_entity;
    Vant::IdString unit_state_spawn{"state_aggressive"};
    Vant::IdString blueprint;
};

} // namespace Marrowlance
