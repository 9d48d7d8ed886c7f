#pragma once

#include <cstdint>

#include "marrowlance/entity/weapon/DamagePattern.h"
#include "marrowlance/entity/weapon/ShockWavePattern.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/math/Vector3.h"

namespace Marrowlance {

// A shell that flies a ballistic arc and explodes where it lands.
struct ArtilleryAmmoComponent : DamagePattern, ShockWavePattern {
    ArtilleryAmmoComponent();
    ArtilleryAmmoComponent(const ArtilleryAmmoComponent& other);
    ArtilleryAmmoComponent(ArtilleryAmmoComponent&& other);
    ArtilleryAmmoComponent& operator=(const ArtilleryAmmoComponent& other);
    ~ArtilleryAmmoComponent();

    Vant::Math::Vector3 last_position;
    Vant::IdString on_enemy_hit_effect;
    Vant::IdString on_shield_hit_effect;
    Vant::IdString on_world_hit_effect;
    Vant::IdString on_resisted_hit_effect;
    Vant::IdString on_reflected_hit_effect;
    Vant::IdString on_water_hit_effect;
    Vant::IdString on_decal_hit_effect;
    std::uint32_t owner = 0xFFFFFFFFu;
    std::uint32_t creator = 0xFFFFFFFFu;
    std::uint32_t collision_2d = 0;
    std::uint32_t collision_3d = 0;
    float diameter = 0.0f;
    float delay_update_time = 0.0f;
    bool removed = false;
    bool manual_remove = false;
    std::uint8_t hit_effect_direction = 0;
    std::uint8_t hit_effect_scale = 0;
    std::uint8_t friendly_fire = 0;
};

} // namespace Marrowlance
