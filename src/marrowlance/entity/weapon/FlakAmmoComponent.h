#pragma once

#include <cstdint>

#include "marrowlance/entity/weapon/DamagePattern.h"
#include "marrowlance/entity/weapon/ShockWavePattern.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// A flak shell that bursts near its target.
struct FlakAmmoComponent : DamagePattern, ShockWavePattern {
    FlakAmmoComponent();
    FlakAmmoComponent(const FlakAmmoComponent& other);
    FlakAmmoComponent(FlakAmmoComponent&& other);
    FlakAmmoComponent& operator=(const FlakAmmoComponent& other);
    ~FlakAmmoComponent();

    Vant::IdString on_enemy_hit_effect;
    Vant::IdString on_decal_hit_effect;
    Vant::Entity target;
    float dispersion = 0.0f;
    std::uint8_t hit_effect_scale = 0;
};

} // namespace Marrowlance
