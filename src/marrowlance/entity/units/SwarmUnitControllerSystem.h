#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class SwarmUnitControllerSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(SwarmUnitControllerSystem)
    explicit SwarmUnitControllerSystem(std::uint64_t mapSeed);
    ~SwarmUnitControllerSystem() override;
};

} // namespace Marrowlance
