#pragma once

// The world registrations of the game's sequence that its own files compile: AddComponentManager for
// every type the sequence registers by itself, and RegisterComponentManager for the types no
// component directory compiles (the stand-ins of GameComponentPlaceholders, the engine's tag and
// reference components and the two components that carry a description). Compiled once, in
// GameComponentManagers*.cpp and, for the repeated module types, GameComponentModules.cpp.

#include "engine/vant/entity/World.h"
#include "vuz/vant/base/SharedPtr.h"

namespace Vant {
struct ActivableComponent;
struct AirNavigationComponent;
struct DecalComponent;
struct DecalLinkComponent;
struct GridCullerComponent;
struct GroundNavigationComponent;
struct HealthComponent;
struct HighlightComponent;
struct IsActiveComponent;
struct IsVisibleComponent;
struct LogicTimeDelta;
struct MoveToTargetComponent;
struct NavMeshMovementComponent;
struct NodeCullerComponent;
struct PlayerReferenceComponent;
struct RegenerationComponent;
struct RibbonComponent;
struct SimpleMoveToTargetComponent;
struct SpawnerComponent;
struct StateMachineComponent;
struct StaticNavigationComponent;
struct TargetComponent;
struct TimeOfDayComponent;
struct TimeOfDayEmitterComponent;
struct TimeOfDaySystemDataComponent;
struct TimeWarpComponent;
struct TimerComponent;
struct TreeComponent;
} // namespace Vant

namespace Marrowlance {
struct AINonWaveMovevementComponent;
struct AdaptiveMusicComponent;
struct AggressiveStateComponent;
struct AreaDamageComponent;
struct ArtilleryAmmoComponent;
struct AttackTargetComponent;
struct BeamWeaponComponent;
struct BiomeModificatorComponent;
struct BombAmmoComponent;
struct BurstWeaponComponent;
struct CampaignFlowComponent;
struct CampaignStatsSystemComponent;
struct CanoptrixComponent;
struct ChargeTargetCheckerComponent;
struct ChargeTargetFinderComponent;
struct ChargeWeaponComponent;
struct CheckTargetDistanceComponent;
struct CostComponent;
struct CraftingSystemDataComponent;
struct DamageTriggerComponent;
struct DashTargetFinderComponent;
struct DeadStateComponent;
struct DestructionLevelComponent;
struct DestructionLevelEnablerComponent;
struct DisplayRadiusComponent;
struct EggComponent;
struct EquipmentComponent;
struct FlakAmmoComponent;
struct FlameBeamComponent;
struct FogOfWarRevealerComponent;
struct FogOfWarSpacesComponent;
struct FogOfWarSystemDataComponent;
struct GrenadeAmmoComponent;
struct GridMarkerComponent;
struct GuiTimerComponent;
struct HealthBarComponent;
struct HealthLinkComponent;
struct HudDialogsDataComponent;
struct HudQuestDataComponent;
struct InstantAmmoComponent;
struct InteractiveComponent;
struct InteractiveResourceComponent;
struct IsAliveCheckerComponent;
struct ItemManufactureHolderComponent;
struct ItemStatComponent;
struct LaserBeamComponent;
struct LootComponent;
struct LootSystemComponent;
struct ManufacturingComponent;
struct MechComponent;
struct MeleeComponent;
struct MeleeWeaponComponent;
struct MinimapItemComponent;
struct MissionSystemComponent;
struct MovementDataComponent;
struct MovementDatabaseUpdateComponent;
struct MovementModificatorComponent;
struct NeutralUnitComponent;
struct NotAggressiveStateComponent;
struct PersistentEntityStorageComponent;
struct PlanetComponent;
struct PlanetSystemDataComponent;
struct PlayerAccountComponent;
struct PlayerActionMapperStackComponent;
struct PlayerEnergyLevelComponent;
struct PlayerStorageComponent;
struct PlayerTargetFinderComponent;
struct ProjectileAmmoComponent;
struct RadarComponent;
struct ResearchSystemDataComponent;
struct ResistanceComponent;
struct ResourceManufactureHolderComponent;
struct ResurrectUnitComponent;
struct RotateTargetCheckerComponent;
struct SelectableComponent;
struct ShieldComponent;
struct ShieldHighlightComponent;
struct ShockWaveDamageComponent;
struct SpecialMovementDataComponent;
struct StunComponent;
struct StunDataComponent;
struct SwarmUnitControllerComponent;
struct TamskPointComponent;
struct TamskPointSystemDataComponent;
struct TargetFinderComponent;
struct TerrainAffectedComponent;
struct TimeDamageComponent;
struct TornadoComponent;
struct TowerComponent;
struct TreasureComponent;
struct TurretComponent;
struct TypeTargetFinderComponent;
struct UniqueShadowComponent;
struct VolumeResourcesPlacementComponent;
struct VolumeResourcesSpawnerComponent;
struct WanderStateComponent;
struct WeaponItemComponent;
struct WeaponModComponent;
struct WeaponMovementDataComponent;
struct WeaponStatComponent;
struct WorldEffectComponent;
struct WorldEffectDataComponent;
} // namespace Marrowlance

extern template bool
    Vant::World::RegisterComponentManager<Vant::IsVisibleComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::ActivableComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::IsActiveComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::PlayerReferenceComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::NavMeshMovementComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::GridCullerComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::MechComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::PlayerAccountComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::WeaponModComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::EquipmentComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::DestructionLevelComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::DestructionLevelEnablerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::TreeComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::MinimapItemComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::SelectableComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::TornadoComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::FogOfWarRevealerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::RadarComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::GuiTimerComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::AdaptiveMusicComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::StateMachineComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::AggressiveStateComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::StunComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::StunDataComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::IsAliveCheckerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::ShieldComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::HealthLinkComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ShieldHighlightComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::TargetComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Vant::SimpleMoveToTargetComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::GridMarkerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::MovementDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::MovementDatabaseUpdateComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::SpecialMovementDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);

extern template bool Vant::World::AddComponentManager<Vant::IsVisibleComponent>();
extern template bool Vant::World::AddComponentManager<Vant::ActivableComponent>();
extern template bool Vant::World::AddComponentManager<Vant::IsActiveComponent>();
extern template bool Vant::World::AddComponentManager<Vant::NavMeshMovementComponent>();
extern template bool Vant::World::AddComponentManager<Vant::GroundNavigationComponent>();
extern template bool Vant::World::AddComponentManager<Vant::StaticNavigationComponent>();
extern template bool Vant::World::AddComponentManager<Vant::AirNavigationComponent>();
extern template bool Vant::World::AddComponentManager<Vant::GridCullerComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::MechComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::PlayerAccountComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::TimeDamageComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::ShockWaveDamageComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::AreaDamageComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::TurretComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::WeaponItemComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::WeaponStatComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::WeaponModComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::BurstWeaponComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::BeamWeaponComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::ChargeWeaponComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::MeleeWeaponComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::ProjectileAmmoComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::ArtilleryAmmoComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::GrenadeAmmoComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::InstantAmmoComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::FlakAmmoComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::BombAmmoComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::LaserBeamComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::FlameBeamComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::MeleeComponent>();
extern template bool Vant::World::AddComponentManager<Vant::HealthComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::ResistanceComponent>();
extern template bool Vant::World::AddComponentManager<Vant::HighlightComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::HealthBarComponent>();
extern template bool Vant::World::AddComponentManager<Vant::RegenerationComponent>();
extern template bool Vant::World::AddComponentManager<Vant::NodeCullerComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::NeutralUnitComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::EggComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::SwarmUnitControllerComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::TowerComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::EquipmentComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::TamskPointComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::DestructionLevelComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::DestructionLevelEnablerComponent>();
extern template bool Vant::World::AddComponentManager<Vant::TreeComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::MinimapItemComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::SelectableComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::TornadoComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::WorldEffectComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::FogOfWarRevealerComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::FogOfWarSpacesComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::FogOfWarSystemDataComponent>();
extern template bool Vant::World::AddComponentManager<Vant::DecalComponent>();
extern template bool Vant::World::AddComponentManager<Vant::DecalLinkComponent>();
extern template bool Vant::World::AddComponentManager<Vant::TimeOfDayComponent>();
extern template bool Vant::World::AddComponentManager<Vant::TimeOfDaySystemDataComponent>();
extern template bool Vant::World::AddComponentManager<Vant::TimeOfDayEmitterComponent>();
extern template bool Vant::World::AddComponentManager<Vant::TimeWarpComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::LootComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::CostComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::ManufacturingComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::InteractiveComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::InteractiveResourceComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::ResourceManufactureHolderComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::ItemManufactureHolderComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::CraftingSystemDataComponent>();
extern template bool Vant::World::AddComponentManager<Vant::PlayerReferenceComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::VolumeResourcesSpawnerComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::VolumeResourcesPlacementComponent>();
extern template bool Vant::World::AddComponentManager<Vant::SpawnerComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::DisplayRadiusComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::RadarComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::GuiTimerComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::DamageTriggerComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::TreasureComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::AdaptiveMusicComponent>();
extern template bool Vant::World::AddComponentManager<Vant::StateMachineComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::NotAggressiveStateComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::WanderStateComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::AINonWaveMovevementComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::AggressiveStateComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::DeadStateComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::StunComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::StunDataComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::CanoptrixComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::ResurrectUnitComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::BiomeModificatorComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::IsAliveCheckerComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::ShieldComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::HealthLinkComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::ShieldHighlightComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::UniqueShadowComponent>();
extern template bool Vant::World::AddComponentManager<Vant::RibbonComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::MissionSystemComponent>();
extern template bool Vant::World::AddComponentManager<Vant::TimerComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::TargetFinderComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::TypeTargetFinderComponent>();
extern template bool Vant::World::AddComponentManager<Vant::TargetComponent>();
extern template bool Vant::World::AddComponentManager<Vant::SimpleMoveToTargetComponent>();
extern template bool Vant::World::AddComponentManager<Vant::MoveToTargetComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::AttackTargetComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::ChargeTargetCheckerComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::ChargeTargetFinderComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::PlayerTargetFinderComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::DashTargetFinderComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::CheckTargetDistanceComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::RotateTargetCheckerComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::GridMarkerComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::TerrainAffectedComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::MovementDataComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::MovementModificatorComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::MovementDatabaseUpdateComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::ItemStatComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::PlanetComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::SpecialMovementDataComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::WeaponMovementDataComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::PlayerEnergyLevelComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::PlayerActionMapperStackComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::WorldEffectDataComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::PersistentEntityStorageComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::PlayerStorageComponent>();
extern template bool Vant::World::AddComponentManager<Vant::LogicTimeDelta>();
extern template bool Vant::World::AddComponentManager<Marrowlance::PlanetSystemDataComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::LootSystemComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::HudQuestDataComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::HudDialogsDataComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::CampaignStatsSystemComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::TamskPointSystemDataComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::CampaignFlowComponent>();
extern template bool Vant::World::AddComponentManager<Marrowlance::ResearchSystemDataComponent>();
