#pragma once

#include <cstdint>

#include "gameplay/vant/entity/component/LogicTimer.h"
#include "marrowlance/entity/weapon/WeaponAffector.h"
#include "marrowlance/entity/weapon/WeaponMuzzle.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/SmallVector.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Transform.h"
#include "vuz/vant/math/Vector3.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// A weapon that fires bursts of shots from its muzzles. Its reload timer starts out already run out.
// Up to four queued shots stay inside the component.
struct BurstWeaponComponent : WeaponAffector {
    // A shot waiting for its delay.
    struct BurstFireRequest {
        Vant::Math::Transform transform;
        float delay = 0.0f;
    };

    BurstWeaponComponent();
    BurstWeaponComponent(const BurstWeaponComponent& other);
    BurstWeaponComponent(BurstWeaponComponent&& other);
    BurstWeaponComponent& operator=(const BurstWeaponComponent& other);
    ~BurstWeaponComponent();

    Vant::LogicTimer reload_timer;
    Vant::SmallVector<BurstFireRequest, 4> fire_requests;
    Vant::SmallVector<WeaponMuzzle, 1> WeaponMuzzles;
    Vant::Map<std::uint32_t, float> reocils_tasks;
    Vant::Vector<Vant::Entity> fire_loop_entities;
    Vant::Entity last_snaped_ent;
    Vant::Math::Vector3 custom_target;
    Vant::IdString fire_effect;
    Vant::IdString muzzle_flash_effect;
    Vant::IdString ammo_blueprint;
    float affector_time = 0.0f;
    float burst_rate = 0.0f;
    float burst_column_angle = 0.0f;
    float burst_column_spacing = 0.0f;
    std::uint32_t muzzles_per_fire = 1;
    std::uint32_t muzzles_current_cycle = 0;
    bool check_target_visibility = false;
    bool plain_auto_aim = true;
    bool last_can_fire = true;
    std::uint8_t ammo_type = 0;
    std::uint8_t current_state = 0;
    std::uint8_t pending_state = 0;
};

} // namespace Marrowlance
