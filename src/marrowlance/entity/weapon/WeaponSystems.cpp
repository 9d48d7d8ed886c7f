// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/weapon/AmmoSystem.h"
#include "marrowlance/entity/weapon/BeamWeaponSystem.h"
#include "marrowlance/entity/weapon/BurstWeaponSystem.h"
#include "marrowlance/entity/weapon/DamageSystem.h"

namespace Marrowlance {

AmmoSystem::AmmoSystem(Vant::PhysicsSystem*, DamageSystem*, Vant::DecalSystem*, std::uint64_t) {}
AmmoSystem::~AmmoSystem() = default;
BeamWeaponSystem::~BeamWeaponSystem() = default;
BurstWeaponSystem::~BurstWeaponSystem() = default;
DamageSystem::DamageSystem(Vant::EffectSystem*, Vant::System*, std::uint64_t) {}
DamageSystem::~DamageSystem() = default;

} // namespace Marrowlance
