#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// Brings dead units back from a pool that regenerates over time.
struct ResurrectUnitComponent {
    ResurrectUnitComponent();
    ResurrectUnitComponent(const ResurrectUnitComponent& other);
    ResurrectUnitComponent(ResurrectUnitComponent&& other);
    ResurrectUnitComponent& operator=(const ResurrectUnitComponent& other);
    ~ResurrectUnitComponent();

    float current_pool = 0.0f;
    float pool = 0.0f;
    float pool_regeneration = 0.0f;
    float resurrect_time = 0.0f;
    float resurrect_timer = 0.0f;
    float resurrect_radius = 0.0f;
    std::int32_t state = 0;
    Vant::IdString body_ressurect_effect;
    Vant::Vector<Vant::Entity> dead_bodies;
};

} // namespace Marrowlance
