#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/compat/SmallVector.h"
#include "vuz/vant/math/Vector3.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {
class TurretDesc;
} // namespace Marrowlance

namespace Marrowlance {

// A turret: its definition, the target it tracks and the state of its weapon. The definition is shared
// with every turret of its kind.
struct TurretComponent {
    // The sweep of a flame turret over its targets; up to five stay inside the component.
    struct TurretFlamerData {
        Vant::SmallVector<Vant::Math::Vector3, 5> target;
        std::uint32_t count = 0;
        std::int32_t current = 0;
        std::int32_t dir = 0;
        float constraint_timer = 0.0f;
    };

    TurretComponent();
    TurretComponent(const TurretComponent& other);
    TurretComponent(TurretComponent&& other);
    TurretComponent& operator=(const TurretComponent& other);
    ~TurretComponent();

    const TurretDesc* turret_desc = nullptr;
    TurretFlamerData flamer_data;
    Vant::IdString name;
    Vant::Entity ent;
    Vant::Entity target;
    Vant::Entity custom_target;
    float ammo_speed = 0.0f;
    float idle_progress = 0.0f;
    float cooldown_timer = 0.0f;
    float target_change_timer = 0.0f;
    std::uint8_t weapon_type = 0;
    std::uint8_t status = 0;
    std::uint8_t mode = 0;
    bool cooldown_working = false;
};

} // namespace Marrowlance
