// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/weapon/AmmoSystem.h"
#include "marrowlance/entity/weapon/BeamWeaponSystem.h"
#include "marrowlance/entity/weapon/BurstWeaponSystem.h"
#include "marrowlance/entity/weapon/DamageSystem.h"
#include "marrowlance/entity/weapon/DamageTriggerSystem.h"
#include "marrowlance/entity/weapon/FxSystem.h"
#include "marrowlance/entity/weapon/MeleeWeaponSystem.h"
#include "marrowlance/entity/weapon/ShieldSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Marrowlance {

AmmoSystem::AmmoSystem(Vant::PhysicsSystem*, DamageSystem*, Vant::DecalSystem*, std::uint64_t) {}
AmmoSystem::~AmmoSystem() = default;
BeamWeaponSystem::~BeamWeaponSystem() = default;
BurstWeaponSystem::~BurstWeaponSystem() = default;
DamageSystem::DamageSystem(Vant::EffectSystem*, Vant::System*, std::uint64_t) {}
DamageSystem::~DamageSystem() = default;

} // namespace Marrowlance

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Marrowlance::AmmoSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::BeamWeaponSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::BurstWeaponSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::DamageTriggerSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::FxSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::MeleeWeaponSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::ShieldSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::DamageSystem);
