#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Quaternion.h"
#include "vuz/vant/math/Vector3.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// The planet of the planet selection: its attachments and how it turns towards the chosen place. It has no
// move of its own: moving one copies it.
struct PlanetComponent {
    PlanetComponent();
    PlanetComponent(const PlanetComponent& other);
    PlanetComponent& operator=(const PlanetComponent& other);
    ~PlanetComponent();

    Vant::Vector<Vant::UtfString> attachements;
    Vant::UtfString att;
    Vant::Entity selection_ent;
    Vant::Math::Vector3 earth_scale;
    Vant::Math::Vector3 earth_point;
    Vant::Math::Vector3 relative_point;
    Vant::Math::Quaternion prev_orient;
    Vant::Math::Quaternion target_orient;
    Vant::Math::Quaternion default_earth_orient;
    float slerp_param = 0.0f;
    float slerp_inc = 0.0f;
    float earth_rotation_speed = 0.0f;
    float earth_att_rotation_speed = 0.0f;
    std::uint8_t current_anim_type = 0;
    std::uint8_t anim_step = 0;
    bool orientation_modified = false;
    bool position_set = false;
};

} // namespace Marrowlance
