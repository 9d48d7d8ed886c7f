#pragma once

#include "engine/vant/entity/System.h"

namespace Marrowlance {
class FogOfWarSystem;
}
namespace Vant::Math {
struct Aabb;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class IsActiveSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(IsActiveSystem)
    IsActiveSystem(Vant::System* octree, FogOfWarSystem* fogOfWar, const Vant::Math::Aabb& mapBounds);
    ~IsActiveSystem() override;
};

} // namespace Marrowlance
