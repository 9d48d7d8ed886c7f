#pragma once

#include "vuz/vant/math/Vector3.h"

namespace Vant {

// Makes an entity the listener of the sound scene. New ears are active.
struct EarsComponent {
    // The listener's world position as last sent to the scene.
    Math::Vector3 lastPos;
    bool active = true;
    // The listener faces the entity's heading made horizontal.
    bool alwaysForward = false;
};

} // namespace Vant
