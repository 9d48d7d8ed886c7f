#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"

namespace Marrowlance {
class DamageSystem;
}
namespace Vant {
class DecalSystem;
class PhysicsSystem;
} // namespace Vant

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class AmmoSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(AmmoSystem)
    AmmoSystem(Vant::PhysicsSystem* physics, DamageSystem* damage, Vant::DecalSystem* decals, std::uint64_t mapSeed);
    ~AmmoSystem() override;
};

} // namespace Marrowlance
