#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// The rings drawn around a building to show its reach.
struct DisplayRadiusComponent {
    float min_radius = 0.0f;
    float max_radius = 0.0f;
    // The decal of the outer ring; invalid when none.
    Vant::Entity max_radius_ent;
    // The decal of the inner ring, or of the square; invalid when none.
    Vant::Entity min_radius_ent;
    // Empty means the system's own.
    Vant::IdString max_radius_blueprint;
    Vant::IdString min_radius_blueprint;
    // 0: rings; anything else: one square.
    std::uint8_t mode = 0;
};

} // namespace Marrowlance
