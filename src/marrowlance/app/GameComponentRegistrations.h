#pragma once

// The world registrations of the game's sequence that no component directory compiles: the stand-ins
// of GameComponentPlaceholders, the engine's tag and reference components and the two components
// that carry a description. Compiled once, in GameComponentManagers*.cpp.

#include "engine/vant/entity/World.h"
#include "vuz/vant/base/SharedPtr.h"

namespace Vant {
struct ActivableComponent;
struct GridCullerComponent;
struct HealthComponent;
struct IsActiveComponent;
struct IsVisibleComponent;
struct NavMeshMovementComponent;
struct PlayerReferenceComponent;
struct SimpleMoveToTargetComponent;
struct StateMachineComponent;
struct TargetComponent;
struct TreeComponent;
} // namespace Vant

namespace Marrowlance {
struct CampaignFlowComponent;
struct AdaptiveMusicComponent;
struct AggressiveStateComponent;
struct CanoptrixComponent;
struct ChargeTargetCheckerComponent;
struct ChargeTargetFinderComponent;
struct CheckTargetDistanceComponent;
struct CostComponent;
struct DashTargetFinderComponent;
struct DeadStateComponent;
struct DestructionLevelComponent;
struct DestructionLevelEnablerComponent;
struct DisplayRadiusComponent;
struct EggComponent;
struct EquipmentComponent;
struct FogOfWarRevealerComponent;
struct GridMarkerComponent;
struct GuiTimerComponent;
struct HealthLinkComponent;
struct HudQuestDataComponent;
struct InteractiveResourceComponent;
struct IsAliveCheckerComponent;
struct ItemManufactureHolderComponent;
struct ItemStatComponent;
struct LootComponent;
struct MechComponent;
struct MinimapItemComponent;
struct MissionSystemComponent;
struct MovementDataComponent;
struct MovementDatabaseUpdateComponent;
struct NeutralUnitComponent;
struct NotAggressiveStateComponent;
struct PlayerAccountComponent;
struct ResearchSystemDataComponent;
struct RadarComponent;
struct ResourceManufactureHolderComponent;
struct RotateTargetCheckerComponent;
struct SelectableComponent;
struct ShieldComponent;
struct ShieldHighlightComponent;
struct SpecialMovementDataComponent;
struct StunComponent;
struct StunDataComponent;
struct TargetFinderComponent;
struct TornadoComponent;
struct WanderStateComponent;
struct WeaponItemComponent;
struct WeaponModComponent;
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
    Vant::World::RegisterComponentManager<Marrowlance::CostComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::WeaponItemComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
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
    Vant::World::RegisterComponentManager<Vant::HealthComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::NeutralUnitComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::EggComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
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
    Vant::World::RegisterComponentManager<Marrowlance::LootComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::InteractiveResourceComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ResourceManufactureHolderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ItemManufactureHolderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::DisplayRadiusComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::RadarComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::GuiTimerComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::AdaptiveMusicComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::StateMachineComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::NotAggressiveStateComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::WanderStateComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::AggressiveStateComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::DeadStateComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::StunComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::StunDataComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::CanoptrixComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::IsAliveCheckerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::ShieldComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::HealthLinkComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ShieldHighlightComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::MissionSystemComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::TargetFinderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Vant::TargetComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Vant::SimpleMoveToTargetComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ChargeTargetCheckerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ChargeTargetFinderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::DashTargetFinderComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::CheckTargetDistanceComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::RotateTargetCheckerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::GridMarkerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::MovementDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::MovementDatabaseUpdateComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::ItemStatComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::SpecialMovementDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::HudQuestDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);

// Registered by their modules and once more by the sequence itself; compiled with their modules.
extern template bool
    Vant::World::RegisterComponentManager<Marrowlance::CampaignFlowComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
extern template bool Vant::World::RegisterComponentManager<Marrowlance::ResearchSystemDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
