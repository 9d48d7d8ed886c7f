#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"

namespace Vant {
class EffectSystem;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class DamageSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(DamageSystem)
    DamageSystem(Vant::EffectSystem* effects, Vant::System* octree, std::uint64_t mapSeed);
    ~DamageSystem() override;
};

} // namespace Marrowlance
