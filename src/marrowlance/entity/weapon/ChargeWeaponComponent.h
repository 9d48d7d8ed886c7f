#pragma once

#include <cstdint>

#include "vuz/vant/compat/SmallVector.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Transform.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// A weapon that charges up before it fires; the charge level picks the shot.
struct ChargeWeaponComponent {
    struct ChargeFireRequest {
        Vant::Math::Transform transform;
        std::uint32_t charge_idx = 0;
        float delay = 0.0f;
    };

    struct ChargeRequest {
        Vant::Vector<Vant::Entity> charging_entities;
        float charge_time = 0.0f;
        float time_start = 0.0f;
        float time_end = 0.0f;
        std::uint32_t charge_idx = 0;
        std::uint8_t state = 0;
    };

    // One level of charge; its values come with the charge weapon system.
    struct ChargeLevel {};

    ChargeWeaponComponent();
    ChargeWeaponComponent(const ChargeWeaponComponent& other);
    ChargeWeaponComponent(ChargeWeaponComponent&& other);
    ChargeWeaponComponent& operator=(const ChargeWeaponComponent& other);
    ~ChargeWeaponComponent();

    Vant::SmallVector<ChargeFireRequest, 1> charge_fire_requests;
    Vant::Vector<ChargeRequest> charge_requests;
    Vant::Vector<ChargeLevel> ChargeLevels;
    float charge_ammo_cost_decreased = 0.0f;
};

} // namespace Marrowlance
