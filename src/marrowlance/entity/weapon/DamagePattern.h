#pragma once

#include <cstdint>

#include "marrowlance/entity/weapon/Damage.h"
#include "marrowlance/entity/weapon/PriorityTypeMask.h"
#include "marrowlance/entity/weapon/TimeDamage.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

// What a hit deals: direct and timed damages, side effects and the area damage around the hit.
// Components that deal damage begin with one.
struct DamagePattern {
    DamagePattern();
    DamagePattern(const DamagePattern& other);
    DamagePattern(DamagePattern&& other);
    DamagePattern& operator=(const DamagePattern& other);
    ~DamagePattern();

    Vant::Vector<Damage> Damages;
    Vant::Vector<TimeDamage> TimeDamages;
    Vant::IdString damage_additional_type;
    float damage_stun_chance = 0.0f;
    float damage_stun_duration = 0.0f;
    float damage_lifesteal = 0.0f;
    float damage_critical_chance = 0.0f;
    float damage_critical_factor = 100.0f;
    Vant::PriorityTypeMask area_damage_target;
    Vant::IdString area_damage_effect;
    Vant::IdString area_damage_splash_effect;
    float area_damage_radius = 0.0f;
    float area_damage_duration = 0.0f;
    float area_damage_speed = 0.0f;
    std::int32_t area_damage_type = 2;
    float time_damage_interval = 1.0f;
};

} // namespace Marrowlance
