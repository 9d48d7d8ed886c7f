#pragma once

#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// Scales the movement of the target entity.
struct MovementModificatorComponent {
    Vant::Entity target;
    float max_speed = 1.0f;
    float acceleration = 1.0f;
    float deacceleration = 1.0f;
};

} // namespace Marrowlance
