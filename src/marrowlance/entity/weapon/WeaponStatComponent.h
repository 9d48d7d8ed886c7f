#pragma once

#include "marrowlance/entity/weapon/AmmoStat.h"
#include "marrowlance/entity/weapon/BeamStat.h"
#include "marrowlance/entity/weapon/DamageStat.h"
#include "marrowlance/entity/weapon/FireStat.h"

namespace Marrowlance {
class GameplayResourceDef;
} // namespace Marrowlance

namespace Marrowlance {

// A weapon's current stats. The ammunition storage is a definition shared with other records.
struct WeaponStatComponent {
    WeaponStatComponent();
    WeaponStatComponent(const WeaponStatComponent& other);
    WeaponStatComponent(WeaponStatComponent&& other);
    WeaponStatComponent& operator=(const WeaponStatComponent& other);
    ~WeaponStatComponent();

    const GameplayResourceDef* ammo_storage = nullptr;
    DamageStat damage_stat;
    AmmoStat ammo_stat;
    FireStat fire_stat;
    BeamStat beam_stat;
    float ammo_cost = 0.0f;
    float weapon_scale = 1.0f;
};

} // namespace Marrowlance
