#pragma once

#include <cstdint>

#include "marrowlance/entity/weapon/DamagePattern.h"
#include "marrowlance/entity/weapon/PriorityTypeMask.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

// A continuous beam whose damage builds up while it stays on a target.
struct LaserBeamComponent : DamagePattern {
    struct LaserHitRequest {
        float distance = 0.0f;
        Vant::IdString effect;
        bool blocking = false;
    };

    struct LaserHitEffect {
        Vant::IdString effect;
        std::uint32_t ent = 0;
    };

    LaserBeamComponent();
    LaserBeamComponent(const LaserBeamComponent& other);
    LaserBeamComponent(LaserBeamComponent&& other);
    LaserBeamComponent& operator=(const LaserBeamComponent& other);
    ~LaserBeamComponent();

    Vant::Vector<LaserHitRequest> beam_hit_requests;
    Vant::Vector<LaserHitEffect> beam_hit_effects;
    Vant::IdString on_enemy_hit_effect;
    Vant::IdString on_world_hit_effect;
    Vant::IdString on_resisted_hit_effect;
    Vant::IdString on_reflected_hit_effect;
    Vant::IdString on_water_hit_effect;
    Vant::IdString on_shield_hit_effect;
    Vant::PriorityTypeMask damage_factor_exclude;
    std::uint64_t non_blocking_type = 0;
    std::uint64_t colliding_type = 0;
    std::uint32_t owner = 0xFFFFFFFFu;
    std::uint32_t creator = 0xFFFFFFFFu;
    std::uint32_t last_target = 0xFFFFFFFFu;
    std::uint32_t current_target = 0xFFFFFFFFu;
    std::uint32_t max_hits = 1;
    std::uint32_t collision_3d = 0;
    float current_damage_factor = 0.0f;
    float desired_damage_factor = 0.0f;
    float range = 0.0f;
    float diameter = 1.0f;
    float damage_factor_max = 1.0f;
    float damage_factor_increase = 0.0f;
    float damage_factor_decrease = 0.0f;
    float damage_max_beam_scale = 1.0f;
    float damage_max_beam_glow = 1.0f;
    std::uint8_t friendly_fire = 0;
    bool skip_update = false;
};

} // namespace Marrowlance
