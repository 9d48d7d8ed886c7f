#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class UnitsSpawnerSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(UnitsSpawnerSystem)
    explicit UnitsSpawnerSystem(std::uint64_t mapSeed);
    ~UnitsSpawnerSystem() override;
};

} // namespace Marrowlance
