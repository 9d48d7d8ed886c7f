#pragma once

#include <cstdint>

#include "marrowlance/entity/weapon/DamagePattern.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

// A flame thrower's beam: a chain of flame boxes that grows up to its range.
struct FlameBeamComponent : DamagePattern {
    // One box of the flame; its shape comes with the flame system.
    struct FlameBox {};

    struct FlameData {
        Vant::Vector<FlameBox> flame_boxes;
        bool initialized = false;
    };

    FlameBeamComponent();
    FlameBeamComponent(const FlameBeamComponent& other);
    FlameBeamComponent(FlameBeamComponent&& other);
    FlameBeamComponent& operator=(const FlameBeamComponent& other);
    ~FlameBeamComponent();

    FlameData flame_data;
    std::uint32_t owner = 0xFFFFFFFFu;
    std::uint32_t creator = 0xFFFFFFFFu;
    std::uint32_t box_count = 0;
    std::uint32_t collision_3d = 0;
    float angle_speed = 0.0f;
    float range_speed = 0.0f;
    float range = 0.0f;
    float diameter = 1.0f;
    float particle_velocity_scale = -1.0f;
    float particle_reference_range = -1.0f;
    float burning_chance_override = 1.0f;
};

} // namespace Marrowlance
