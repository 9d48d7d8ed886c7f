#pragma once

#include "marrowlance/entity/weapon/DamagePattern.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// A damaging ring that spreads out; each entity is hit once.
struct ShockWaveDamageComponent : DamagePattern {
    ShockWaveDamageComponent();
    ShockWaveDamageComponent(const ShockWaveDamageComponent& other);
    ShockWaveDamageComponent(ShockWaveDamageComponent&& other);
    ShockWaveDamageComponent& operator=(const ShockWaveDamageComponent& other);
    ~ShockWaveDamageComponent();

    Vant::Vector<Vant::Entity> visited_ents;
    Vant::Entity owner_ent;
    Vant::Entity creator_ent;
    float damage_factor = 1.0f;
    float tail = 0.0f;
    float head = 0.0f;
};

} // namespace Marrowlance
