#pragma once

#include "engine/vant/entity/System.h"

namespace Vant::Math {
struct Aabb;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class FogOfWarSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(FogOfWarSystem)
    explicit FogOfWarSystem(const Vant::Math::Aabb& mapBounds);
    ~FogOfWarSystem() override;
};

} // namespace Marrowlance
