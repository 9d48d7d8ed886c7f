#pragma once

#include "engine/vant/entity/System.h"

namespace Vant::Math {
struct Aabb;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class TargetFinderSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(TargetFinderSystem)
    TargetFinderSystem(const Vant::Math::Aabb& mapBounds, int cellLevels);
    ~TargetFinderSystem() override;
};

} // namespace Marrowlance
