#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {
class EntityBlueprint;
class World;
} // namespace Vant

namespace Marrowlance {

// A melee weapon: its queued attacks and damages and the blueprint of its strikes.
// It has no move of its own: moving one copies it.
struct MeleeWeaponComponent {
    // An attack waiting to start; its content comes with the melee system.
    struct MeleeAttackRequest {};

    struct MeleeDamageRequest {
        Vant::IdString damage_name;
        Vant::Entity melee_entity;
    };

    MeleeWeaponComponent();
    MeleeWeaponComponent(const MeleeWeaponComponent& other);
    MeleeWeaponComponent& operator=(const MeleeWeaponComponent& other);
    ~MeleeWeaponComponent();

    Vant::Vector<MeleeAttackRequest> attack_request_vec;
    Vant::Vector<MeleeDamageRequest> damage_request_vec;
    Vant::SharedPtr<Vant::EntityBlueprint> blueprint;
    Vant::Entity owner;
    Vant::Entity entity;
    Vant::World* world = nullptr;
    float affector_time = 0.0f;
    bool button_holded = false;
    std::uint32_t button_click_counter = 0;
};

} // namespace Marrowlance
