#pragma once

#include <cstdint>

#include "marrowlance/entity/weapon/DamagePattern.h"
#include "marrowlance/entity/weapon/ShockWavePattern.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/compat/Set.h"
#include "vuz/vant/math/Vector3.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// A flying projectile, possibly homing on a target and splitting into a cluster.
struct ProjectileAmmoComponent : DamagePattern, ShockWavePattern {
    ProjectileAmmoComponent();
    ProjectileAmmoComponent(const ProjectileAmmoComponent& other);
    ProjectileAmmoComponent(ProjectileAmmoComponent&& other);
    ProjectileAmmoComponent& operator=(const ProjectileAmmoComponent& other);
    ~ProjectileAmmoComponent();

    Vant::Math::Vector3 last_position;
    Vant::Set<Vant::Entity> dissipation_set;
    Vant::IdString on_enemy_hit_effect;
    Vant::IdString on_shield_hit_effect;
    Vant::IdString on_world_hit_effect;
    Vant::IdString on_resisted_hit_effect;
    Vant::IdString on_reflected_hit_effect;
    Vant::IdString on_water_hit_effect;
    Vant::IdString on_decal_hit_effect;
    std::uint32_t owner = 0xFFFFFFFFu;
    std::uint32_t creator = 0xFFFFFFFFu;
    Vant::Entity target;
    std::uint32_t collision_2d = 0;
    std::uint32_t collision_3d = 0;
    std::uint32_t cluster_count = 0;
    float cluster_enemy_spread = 120.0f;
    float cluster_world_spread = 30.0f;
    float dissipation_count = 1.0f;
    float diameter = 0.0f;
    bool removed = false;
    std::uint8_t hit_effect_direction = 0;
    std::uint8_t hit_effect_scale = 0;
    std::uint8_t friendly_fire = 0;
};

} // namespace Marrowlance
