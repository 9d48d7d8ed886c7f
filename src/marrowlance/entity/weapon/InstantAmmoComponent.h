#pragma once

#include <cstdint>

#include "marrowlance/entity/weapon/DamagePattern.h"
#include "vuz/vant/base/IdString.h"

namespace Marrowlance {

// A hit-scan shot: it hits along its ray at once, up to a number of targets.
struct InstantAmmoComponent : DamagePattern {
    InstantAmmoComponent();
    InstantAmmoComponent(const InstantAmmoComponent& other);
    InstantAmmoComponent(InstantAmmoComponent&& other);
    InstantAmmoComponent& operator=(const InstantAmmoComponent& other);
    ~InstantAmmoComponent();

    Vant::IdString on_enemy_hit_effect;
    Vant::IdString on_shield_hit_effect;
    Vant::IdString on_world_hit_effect;
    Vant::IdString on_resisted_hit_effect;
    Vant::IdString on_reflected_hit_effect;
    Vant::IdString on_water_hit_effect;
    Vant::IdString on_decal_hit_effect;
    Vant::IdString on_block_hit_effect;
    std::uint32_t owner = 0xFFFFFFFFu;
    std::uint32_t creator = 0xFFFFFFFFu;
    std::uint32_t collision_3d = 0;
    std::uint32_t collision_block = 0;
    std::uint32_t max_hits = 1;
    float dissipation_count = 1.0f;
    float range = 0.0f;
    std::uint32_t ray_data0 = 0;
    std::uint32_t ray_data1 = 0;
    float mesh_reference_range = -1.0f;
    Vant::IdString mesh_blueprint;
    std::uint8_t hit_effect_direction = 0;
    std::uint8_t hit_effect_scale = 0;
    std::uint8_t friendly_fire = 0;
};

} // namespace Marrowlance
