#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/math/Vector3.h"

namespace Vant {

// A decal projected from the entity, made from a decal blueprint once the entity is placed.
struct DecalComponent {
    IdString blueprint;
    Math::Vector3 scale{1.0f, 1.0f, 1.0f};
    bool always_up = true;
    bool created = false;
    bool attach = false;
};

} // namespace Vant
