#pragma once

#include <cstdint>

#include "marrowlance/entity/weapon/DamagePattern.h"
#include "marrowlance/entity/weapon/ShockWavePattern.h"
#include "vuz/vant/base/IdString.h"

namespace Marrowlance {

// A bomb that explodes after a delay.
struct BombAmmoComponent : DamagePattern, ShockWavePattern {
    BombAmmoComponent();
    BombAmmoComponent(const BombAmmoComponent& other);
    BombAmmoComponent(BombAmmoComponent&& other);
    BombAmmoComponent& operator=(const BombAmmoComponent& other);
    ~BombAmmoComponent();

    Vant::IdString explosion_effect;
    float explosion_delay = 0.0f;
    std::uint8_t hit_effect_scale = 0;
};

} // namespace Marrowlance
