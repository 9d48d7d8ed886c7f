#pragma once

// Each type's world registration is compiled once, beside the type; registering code includes this
// header with the type's own and the registration header.

#include "engine/vant/entity/World.h"
#include "vuz/vant/base/SharedPtr.h"

namespace Marrowlance {
struct AINonWaveMovevementComponent;
struct AreaDamageComponent;
struct ArtilleryAmmoComponent;
struct AttackTargetComponent;
struct BeamWeaponComponent;
struct BiomeModificatorComponent;
struct BombAmmoComponent;
struct BurstWeaponComponent;
struct CampaignStatsSystemComponent;
struct CanoptrixComponent;
struct ChargeTargetCheckerComponent;
struct ChargeTargetFinderComponent;
struct ChargeWeaponComponent;
struct CheckTargetDistanceComponent;
struct CostComponent;
struct CostDesc;
struct CraftingSystemDataComponent;
struct DamageTriggerComponent;
struct DashTargetFinderComponent;
struct DeadStateComponent;
struct DisplayRadiusComponent;
struct EggComponent;
struct FlakAmmoComponent;
struct FlameBeamComponent;
struct FogOfWarSpacesComponent;
struct FogOfWarSystemDataComponent;
struct GrenadeAmmoComponent;
struct HealthBarComponent;
struct HudDialogsDataComponent;
struct HudQuestDataComponent;
struct InstantAmmoComponent;
struct InteractiveComponent;
struct InteractiveResourceComponent;
struct ItemManufactureHolderComponent;
struct ItemStatComponent;
struct LaserBeamComponent;
struct LootComponent;
struct LootSystemComponent;
struct ManufacturingComponent;
struct MeleeComponent;
struct MeleeWeaponComponent;
struct MissionSystemComponent;
struct MovementModificatorComponent;
struct NeutralUnitComponent;
struct NotAggressiveStateComponent;
struct PersistentEntityStorageComponent;
struct PlanetComponent;
struct PlanetSystemDataComponent;
struct PlayerActionMapperStackComponent;
struct PlayerEnergyLevelComponent;
struct PlayerStorageComponent;
struct PlayerTargetFinderComponent;
struct ProjectileAmmoComponent;
struct ResistanceComponent;
struct ResourceManufactureHolderComponent;
struct ResurrectUnitComponent;
struct RotateTargetCheckerComponent;
struct ShockWaveDamageComponent;
struct SwarmUnitControllerComponent;
struct TamskPointComponent;
struct TamskPointSystemDataComponent;
struct TargetFinderComponent;
struct TerrainAffectedComponent;
struct TimeDamageComponent;
struct TowerComponent;
struct TreasureComponent;
struct TurretComponent;
struct TypeTargetFinderComponent;
struct UniqueShadowComponent;
struct VolumeResourcesPlacementComponent;
struct VolumeResourcesSpawnerComponent;
struct WanderStateComponent;
struct WeaponItemComponent;
struct WeaponItemDesc;
struct WeaponMovementDataComponent;
struct WeaponStatComponent;
struct WorldEffectComponent;
struct WorldEffectDataComponent;
} // namespace Marrowlance

extern template bool Vant::World::RegisterComponentManager<Marrowlance::AINonWaveMovevementComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::AreaDamageComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ArtilleryAmmoComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::AttackTargetComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::BeamWeaponComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::BiomeModificatorComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::BombAmmoComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::BurstWeaponComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::CampaignStatsSystemComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ChargeWeaponComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::CostComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template Marrowlance::CostComponent*
Vant::World::AddComponent<Marrowlance::CostComponent, Marrowlance::CostDesc>(Vant::Entity,
                                                                             const Marrowlance::CostDesc&);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::CraftingSystemDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::DamageTriggerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::FlakAmmoComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::FlameBeamComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::FogOfWarSpacesComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::FogOfWarSystemDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::GrenadeAmmoComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::HealthBarComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::HudDialogsDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::InstantAmmoComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::InteractiveComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::LaserBeamComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::LootSystemComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ManufacturingComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::MeleeComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::MeleeWeaponComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::MissionSystemComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::MovementModificatorComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::PersistentEntityStorageComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::PlanetComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::PlanetSystemDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::PlayerActionMapperStackComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::PlayerEnergyLevelComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::PlayerStorageComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::PlayerTargetFinderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ProjectileAmmoComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ResistanceComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ResurrectUnitComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ShockWaveDamageComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::SwarmUnitControllerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::TamskPointComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::TamskPointSystemDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::TerrainAffectedComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::TimeDamageComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::TowerComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::TreasureComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::TurretComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::TypeTargetFinderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::UniqueShadowComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::VolumeResourcesPlacementComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::VolumeResourcesSpawnerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::WeaponItemComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template Marrowlance::WeaponItemComponent*
Vant::World::AddComponent<Marrowlance::WeaponItemComponent, Marrowlance::WeaponItemDesc>(
    Vant::Entity, const Marrowlance::WeaponItemDesc&);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::WeaponMovementDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::WeaponStatComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::WorldEffectComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::WorldEffectDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::CanoptrixComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ChargeTargetCheckerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ChargeTargetFinderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::CheckTargetDistanceComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::DashTargetFinderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::DeadStateComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::DisplayRadiusComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::EggComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::HudQuestDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::InteractiveResourceComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ItemManufactureHolderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ResourceManufactureHolderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::ItemStatComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::LootComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::NeutralUnitComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::NotAggressiveStateComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::RotateTargetCheckerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::TargetFinderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::WanderStateComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
