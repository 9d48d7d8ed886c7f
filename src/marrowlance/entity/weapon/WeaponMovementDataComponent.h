#pragma once

#include "marrowlance/entity/weapon/HighLevelLinear2DSpline.h"

namespace Marrowlance {

// How a melee attack moves the mech: speed over the attack and what it locks.
struct WeaponMovementDataComponent {
    WeaponMovementDataComponent();
    WeaponMovementDataComponent(const WeaponMovementDataComponent& other);
    WeaponMovementDataComponent(WeaponMovementDataComponent&& other);
    WeaponMovementDataComponent& operator=(const WeaponMovementDataComponent& other);
    ~WeaponMovementDataComponent();

    Vant::HighLevelLinear2DSpline melee_attack_speed_function;
    float melee_attack_angle_threshold = 0.0f;
    float attack_movement_factor = 1.0f;
    bool melee_attack_lock_aiming = false;
    bool melee_attack_lock_movement = false;
};

} // namespace Marrowlance
