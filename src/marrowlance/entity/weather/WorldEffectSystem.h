#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"

namespace Vant {
class TeamSystem;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class WorldEffectSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(WorldEffectSystem)
    WorldEffectSystem(Vant::TeamSystem* teams, std::uint64_t mapSeed);
    ~WorldEffectSystem() override;
};

} // namespace Marrowlance
