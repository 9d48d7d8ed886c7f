#pragma once

namespace Vant {

// Marks a flying unit: it keeps its height above the ground while it moves.
struct AirNavigationComponent {
    float dynamic_height = 11.0f;
    float keep_height_speed = 0.0f;
};

} // namespace Vant
