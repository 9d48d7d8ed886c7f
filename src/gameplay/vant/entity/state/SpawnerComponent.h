#pragma once

#include <cstdint>

#include "engine/vant/entity/EntityTemplate.h"
#include "vuz/vant/script/Timer.h"

namespace Vant {

// Spawns copies of its template at the entity's place once the timer runs out, while spawns are
// left. The template is bound to the allocator it was made on.
struct SpawnerComponent {
    SpawnerComponent();
    SpawnerComponent(const SpawnerComponent& other);
    SpawnerComponent(SpawnerComponent&& other);
    SpawnerComponent& operator=(const SpawnerComponent& other);
    ~SpawnerComponent();

    EntityTemplate entity_template;
    Timer timer;
    float cooldown = 0.0f;
    std::int32_t spawns_left = 1;
    bool ignore_orientation = false;
};

} // namespace Vant
