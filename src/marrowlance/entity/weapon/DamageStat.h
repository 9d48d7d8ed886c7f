#pragma once

#include "marrowlance/entity/weapon/Damage.h"
#include "marrowlance/entity/weapon/TimeDamage.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

// The damage part of a weapon's stats.
struct DamageStat {
    Vant::Vector<Damage> Damages;
    Vant::Vector<TimeDamage> TimeDamages;
    Vant::IdString damage_additional_type;
    float damage_splash = 0.0f;
    float damage_stun = 0.0f;
    float damage_stun_length = 0.0f;
    float damage_lifesteal = 0.0f;
    float damage_penetration = 0.0f;
    float damage_spread = 0.0f;
    float damage_critical_chance = 0.0f;
    float damage_critical_factor = 100.0f;
};

} // namespace Marrowlance
