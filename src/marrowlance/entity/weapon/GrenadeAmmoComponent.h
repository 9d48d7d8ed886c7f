#pragma once

#include <cstdint>

#include "marrowlance/entity/weapon/DamagePattern.h"
#include "marrowlance/entity/weapon/ShockWavePattern.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/math/Vector3.h"

namespace Marrowlance {

// A grenade thrown in an arc, exploding on impact or after a delay.
struct GrenadeAmmoComponent : DamagePattern, ShockWavePattern {
    GrenadeAmmoComponent();
    GrenadeAmmoComponent(const GrenadeAmmoComponent& other);
    GrenadeAmmoComponent(GrenadeAmmoComponent&& other);
    GrenadeAmmoComponent& operator=(const GrenadeAmmoComponent& other);
    ~GrenadeAmmoComponent();

    Vant::Math::Vector3 last_position;
    Vant::IdString on_enemy_hit_effect;
    Vant::IdString on_shield_hit_effect;
    Vant::IdString on_world_hit_effect;
    Vant::IdString on_resisted_hit_effect;
    Vant::IdString on_reflected_hit_effect;
    Vant::IdString on_water_hit_effect;
    Vant::IdString on_decal_hit_effect;
    Vant::IdString explosion_delay_effect;
    std::uint32_t owner = 0xFFFFFFFFu;
    std::uint32_t creator = 0xFFFFFFFFu;
    std::uint32_t collision_3d = 0;
    float artillery_min_angle = 0.0f;
    float artillery_max_angle = 0.0f;
    float diameter = 0.0f;
    float on_world_explosion_delay = 0.0f;
    std::uint8_t status = 0;
    std::uint8_t hit_effect_direction = 0;
    std::uint8_t hit_effect_scale = 0;
    std::uint8_t friendly_fire = 0;
};

} // namespace Marrowlance
