#pragma once

#include "marrowlance/entity/weapon/DamagePattern.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Vector3.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {
class MeleeAmmoDef;
class MeleeWeaponDesc;
} // namespace Marrowlance

namespace Marrowlance {

// A melee strike in progress: what it already hit and the definitions it strikes with.
struct MeleeComponent : DamagePattern {
    MeleeComponent();
    MeleeComponent(const MeleeComponent& other);
    MeleeComponent(MeleeComponent&& other);
    MeleeComponent& operator=(const MeleeComponent& other);
    ~MeleeComponent();

    Vant::Vector<Vant::Entity> visited_ents;
    const MeleeAmmoDef* melee_ammo_def = nullptr;
    const MeleeWeaponDesc* melee_weapon_desc = nullptr;
    Vant::Math::Vector3 last_position;
    Vant::IdString melee_action;
    Vant::IdString melee_weapon_bp;
    Vant::Entity custom_target;
    Vant::Entity owner;
    Vant::Entity creator;
    bool damage_blocked = false;
};

} // namespace Marrowlance
