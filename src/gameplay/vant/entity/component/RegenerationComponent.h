#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/script/Timer.h"

namespace Vant {

// Heals the entity over time once it has not been hurt for a while, with an effect while it heals.
struct RegenerationComponent {
    Timer cooldown;
    float regeneration = 0.0f;
    float regeneration_cooldown = 0.0f;
    float regeneration_timer = 0.0f;
    Entity regeneration_ent;
    IdString regeneration_effect;
    IdString regeneration_end_effect;
};

} // namespace Vant
