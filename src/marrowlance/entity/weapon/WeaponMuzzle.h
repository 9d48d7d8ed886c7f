#pragma once

#include "vuz/vant/base/IdString.h"

namespace Marrowlance {

// A muzzle of a weapon: where shots leave and the bone that recoils.
struct WeaponMuzzle {
    Vant::IdString attachment;
    Vant::IdString recoil_bone;
    float recoil_time = 0.0f;
    float recoil_offset = 0.0f;
};

} // namespace Marrowlance
