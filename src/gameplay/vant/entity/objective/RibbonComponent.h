#pragma once

#include "gameplay/vant/entity/objective/Ribbon.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Aabb.h"
#include "vuz/vant/math/Transform.h"
#include "vuz/vant/math/Vector2.h"

namespace Vant {

// Ribbon trails drawn behind a moving entity with one material, faded out over time.
struct RibbonComponent {
    RibbonComponent();
    RibbonComponent(const RibbonComponent& other);
    RibbonComponent(RibbonComponent&& other);
    RibbonComponent& operator=(const RibbonComponent& other);
    ~RibbonComponent();

    Vector<Ribbon> Ribbons;
    Math::Transform last_transform;
    // Empty until the first trail point.
    Math::Aabb last_aabb;
    IdString material;
    Math::Vector2 uv_scroll;
    float fade_out_time = 0.0f;
    float tesselation_step = 0.25f;
    float tiling_distance = 0.0f;
    bool keep_local = false;
    bool update_bounds = false;
    bool manual_fade = false;
};

} // namespace Vant
