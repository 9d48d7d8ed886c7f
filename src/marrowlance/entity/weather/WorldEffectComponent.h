#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// A weather effect: its damage to what stands in it and the local effects it spreads. Without a damage
// type it deals the type of the empty name.
struct WorldEffectComponent {
    WorldEffectComponent();

    float damage_per_sec = 1.0f;
    std::uint32_t effect_kind = 0;
    std::int32_t size = 0;
    Vant::IdString damage_type;
    Vant::IdString time_of_day;
    Vant::IdString local_effects;
    Vant::Entity weather_effect;
    float effect_intesity_distance = 50.0f;
    float max_health_percentage_damage_threshold = 50.0f;
    float kill_threshold = -1.0f;
    float life_time = -1.0f;
    float radius = 0.0f;
    float local_effects_random_offset = 10.0f;
    float minimum_distance_per_local_effect = 10.0f;
    bool scale_damage_with_distance = false;
};

} // namespace Marrowlance
