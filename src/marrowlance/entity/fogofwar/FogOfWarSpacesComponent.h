#pragma once

#include "marrowlance/entity/fogofwar/FogOfWarSpace.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Vector2.h"
#include "vuz/vant/math/Vector3.h"

namespace Marrowlance {

// The fog regions of a world.
struct FogOfWarSpacesComponent {
    FogOfWarSpacesComponent();
    FogOfWarSpacesComponent(const FogOfWarSpacesComponent& other);
    FogOfWarSpacesComponent(FogOfWarSpacesComponent&& other);
    FogOfWarSpacesComponent& operator=(const FogOfWarSpacesComponent& other);
    ~FogOfWarSpacesComponent();

    bool is_initialized = false;
    Vant::Math::Vector3 origin;
    Vant::Math::Vector2 size;
    Vant::Vector<FogOfWarSpace> spaces;
};

} // namespace Marrowlance
