// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/weapon/AreaDamageComponent.h"
#include "marrowlance/entity/weapon/ArtilleryAmmoComponent.h"
#include "marrowlance/entity/weapon/BeamWeaponComponent.h"
#include "marrowlance/entity/weapon/BombAmmoComponent.h"
#include "marrowlance/entity/weapon/BurstWeaponComponent.h"
#include "marrowlance/entity/weapon/ChargeWeaponComponent.h"
#include "marrowlance/entity/weapon/DamageTriggerComponent.h"
#include "marrowlance/entity/weapon/FlakAmmoComponent.h"
#include "marrowlance/entity/weapon/FlameBeamComponent.h"
#include "marrowlance/entity/weapon/GrenadeAmmoComponent.h"
#include "marrowlance/entity/weapon/InstantAmmoComponent.h"
#include "marrowlance/entity/weapon/LaserBeamComponent.h"
#include "marrowlance/entity/weapon/MeleeComponent.h"
#include "marrowlance/entity/weapon/MeleeWeaponComponent.h"
#include "marrowlance/entity/weapon/ProjectileAmmoComponent.h"
#include "marrowlance/entity/weapon/ResistanceComponent.h"
#include "marrowlance/entity/weapon/ShockWaveDamageComponent.h"
#include "marrowlance/entity/weapon/TimeDamageComponent.h"
#include "marrowlance/entity/weapon/WeaponItemComponent.h"
#include "marrowlance/entity/weapon/WeaponItemDesc.h"
#include "marrowlance/entity/weapon/WeaponMovementDataComponent.h"
#include "marrowlance/entity/weapon/WeaponStatComponent.h"

template bool Vant::World::RegisterComponentManager<Marrowlance::AreaDamageComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ArtilleryAmmoComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::BeamWeaponComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::BombAmmoComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::BurstWeaponComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ChargeWeaponComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::DamageTriggerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::FlakAmmoComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::FlameBeamComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::GrenadeAmmoComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::InstantAmmoComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::LaserBeamComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::MeleeComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::MeleeWeaponComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ProjectileAmmoComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ResistanceComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ShockWaveDamageComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::TimeDamageComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::WeaponMovementDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::WeaponStatComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::WeaponItemComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template Marrowlance::WeaponItemComponent*
Vant::World::AddComponent<Marrowlance::WeaponItemComponent, Marrowlance::WeaponItemDesc>(
    Vant::Entity, const Marrowlance::WeaponItemDesc&);
