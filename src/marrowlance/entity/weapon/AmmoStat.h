#pragma once

namespace Marrowlance {

// The ammunition part of a weapon's stats.
struct AmmoStat {
    float ammo_spread = 0.0f;
    float ammo_auto_aim = 0.0f;
    float ammo_homing = 0.0f;
    float ammo_cluster = 0.0f;
    float ammo_speed = 0.0f;
    float ammo_angle_speed = 0.0f;
};

} // namespace Marrowlance
