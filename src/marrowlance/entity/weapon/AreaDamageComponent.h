#pragma once

#include "marrowlance/entity/weapon/DamagePattern.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/script/Timer.h"

namespace Marrowlance {

// Damage dealt again and again to whatever stands in an area, for a while or for good.
struct AreaDamageComponent : DamagePattern {
    AreaDamageComponent();
    AreaDamageComponent(const AreaDamageComponent& other);
    AreaDamageComponent(AreaDamageComponent&& other);
    AreaDamageComponent& operator=(const AreaDamageComponent& other);
    ~AreaDamageComponent();

    Vant::Vector<Vant::Entity> excluded_ents;
    Vant::Timer area_timer;
    Vant::Timer update_timer{0.0f, 0.2f};
    Vant::Entity owner_ent;
    Vant::Entity creator_ent;
    float damage_factor = 1.0f;
    bool global = false;
    bool infinite = false;
};

} // namespace Marrowlance
