#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/script/Timer.h"

namespace Marrowlance {

// A damage over time running on an entity: its length, its interval and who caused it.
struct TimeDamageData {
    Vant::Timer damage_duration;
    Vant::Timer damage_interval;
    Vant::Entity damage_owner;
    Vant::Entity damage_creator;
    float damage_value = 0.0f;
    float damage_stun = 0.0f;
    Vant::IdString damage_type;
    bool is_primary = false;
};

} // namespace Marrowlance
