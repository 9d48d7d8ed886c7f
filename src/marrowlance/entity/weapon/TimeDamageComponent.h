#pragma once

#include "marrowlance/entity/weapon/TimeDamageData.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

// The damages over time running on an entity.
struct TimeDamageComponent {
    TimeDamageComponent();
    TimeDamageComponent(const TimeDamageComponent& other);
    TimeDamageComponent(TimeDamageComponent&& other);
    TimeDamageComponent& operator=(const TimeDamageComponent& other);
    ~TimeDamageComponent();

    Vant::Vector<TimeDamageData> time_damage_vec;
};

} // namespace Marrowlance
