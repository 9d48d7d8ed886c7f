#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class PlayerSpawnSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(PlayerSpawnSystem)
    explicit PlayerSpawnSystem(std::uint64_t mapSeed);
    ~PlayerSpawnSystem() override;
};

} // namespace Marrowlance
