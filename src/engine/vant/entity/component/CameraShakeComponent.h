#pragma once

#include "vuz/vant/base/IdString.h"

namespace Vant {

// A positional camera shake around the entity.
struct CameraShakeComponent {
    // Time moves by dt and stays within 0 and the duration.
    void Advance(float dt);

    IdString group;
    // Seconds since the shake started.
    float time = 0.0f;
    float duration = 2.0f;
    float power = 10.0f;
    // Full strength within it.
    float radius = 10.0f;
    // The strength falls off over it.
    float falloff_radius = 0.0f;
    float frequency = 30.0f;
};

} // namespace Vant
