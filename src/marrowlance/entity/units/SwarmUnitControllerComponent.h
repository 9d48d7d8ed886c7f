#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/script/Timer.h"

namespace Marrowlance {

// Spawns and leads a swarm of units. It has no move of its own: moving one copies it.
struct SwarmUnitControllerComponent {
    SwarmUnitControllerComponent();
    SwarmUnitControllerComponent(const SwarmUnitControllerComponent& other);
    SwarmUnitControllerComponent& operator=(const SwarmUnitControllerComponent& other);
    ~SwarmUnitControllerComponent();

    std::uint64_t max_spawn = 0;
    std::uint64_t spawn_counter = 0;
    // Starts at 0 so that new controllers, and the saves holding them, are the same every run.
    std::int32_t state = 0;
    float spawn_time = 1.0f;
    bool spawn_disabled = false;
    Vant::IdString blueprint;
    Vant::UtfString spawn_effect;
    Vant::UtfString attachment_to_spawn_from;
    Vant::Timer spawn_timer;
    Vant::Vector<Vant::Entity> swarm;
};

} // namespace Marrowlance
