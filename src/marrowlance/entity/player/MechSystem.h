#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"

namespace Marrowlance {
class GameplayState;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class MechSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(MechSystem)
    MechSystem(GameplayState* state, Vant::System* octree, std::uint64_t mapSeed);
    ~MechSystem() override;
};

} // namespace Marrowlance
