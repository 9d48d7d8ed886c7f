#pragma once

#include <cstdint>

#include "gameplay/vant/entity/component/LogicTimer.h"
#include "marrowlance/entity/weapon/WeaponAffector.h"
#include "marrowlance/entity/weapon/WeaponMuzzle.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/compat/SmallVector.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// A weapon that fires beams. Its cooldown starts out already run out, so it can fire at once.
struct BeamWeaponComponent : WeaponAffector {
    BeamWeaponComponent();
    BeamWeaponComponent(const BeamWeaponComponent& other);
    BeamWeaponComponent(BeamWeaponComponent&& other);
    BeamWeaponComponent& operator=(const BeamWeaponComponent& other);
    ~BeamWeaponComponent();

    Vant::LogicTimer cooldown_timer;
    Vant::SmallVector<WeaponMuzzle, 1> WeaponMuzzles;
    Vant::UnorderedMap<Vant::IdString, Vant::Vector<Vant::Entity>> children_entities;
    Vant::Entity last_snaped_ent;
    Vant::IdString fire_effect;
    Vant::IdString ammo_blueprint;
    std::uint8_t ammo_type = 0;
    float cooldown_time = 0.0f;
    float affector_power = 0.0f;
    bool check_target_visibility = false;
    bool plain_auto_aim = true;
    bool last_can_fire = true;
    std::uint8_t current_state = 0;
    std::uint8_t pending_state = 0;
};

} // namespace Marrowlance
