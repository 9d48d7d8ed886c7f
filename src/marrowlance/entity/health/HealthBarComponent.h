#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// The health bar shown over an entity and what it last showed.
struct HealthBarComponent {
    Vant::Entity healthbar_ent;
    float last_health = 1.0f;
    float last_damage_timer = 0.0f;
    Vant::IdString attachment;
    std::uint32_t bar_style = 0;
    std::int32_t mode = 0;
};

} // namespace Marrowlance
