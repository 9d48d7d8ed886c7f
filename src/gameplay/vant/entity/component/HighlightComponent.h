#pragma once

#include <cstdint>

#include "vuz/vant/compat/Vector.h"

namespace Vant {

// Flashes the entity's look when it takes hits.
struct HighlightComponent {
    HighlightComponent();
    HighlightComponent(const HighlightComponent& other);
    HighlightComponent(HighlightComponent&& other);
    HighlightComponent& operator=(const HighlightComponent& other);
    ~HighlightComponent();

    Vector<float> hits;
    float factor = 0.0f;
    float current_time = 0.0f;
    float last_hit_time = 0.0f;
    float flash_time = 0.0f;
    float last_damage = 0.0f;
    std::int32_t mode = 0;
};

} // namespace Vant
