#pragma once

#include "engine/vant/entity/System.h"

namespace Vant::Math {
struct Aabb;
}

namespace Vant {

// Identity and construction only; the behaviour arrives with the class's own area.
class TerrainGridSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(TerrainGridSystem)
    explicit TerrainGridSystem(const Vant::Math::Aabb& mapBounds);
    ~TerrainGridSystem() override;
};

} // namespace Vant
