#pragma once

// Component types of the game's sequence whose owners have not landed yet. Each is a record without
// fields under its final name, so the registration order, and with it every world's ids, is already
// the final one. An owner replaces its row here with the real record in its own directory (and a
// module its registration function in GameComponentModules); nothing else changes. Stand-ins are
// empty, so they register as tags: element size 0, no storage.

#include "engine/vant/entity/ComponentSerializerTraits.h"

namespace Marrowlance {

// Marks a stand-in, so checks that need the real record can tell.
struct ComponentPlaceholder {};
// A stand-in built from its stand-in description: there is nothing to take over yet.
template <class D> struct DescribedPlaceholder : ComponentPlaceholder {
    DescribedPlaceholder() = default;
    explicit DescribedPlaceholder(const D&) {}
    void AssignDesc(const D&) {}
};
struct WeaponModDesc;
struct EntityModDesc;

} // namespace Marrowlance

namespace Vant {

// Position 4, direct
struct NavMeshMovementComponent : Marrowlance::ComponentPlaceholder {};
// Position 8, direct
struct GridCullerComponent : Marrowlance::ComponentPlaceholder {};
// Position 45, per type
struct TreeComponent : Marrowlance::ComponentPlaceholder {};
// Position 77, per type
struct StateMachineComponent : Marrowlance::ComponentPlaceholder {};
// Position 122, module (objectives)
struct ObjectiveRuntimeData : Marrowlance::ComponentPlaceholder {};
// Position 123, module (objectives)
struct DatabaseObjective : Marrowlance::ComponentPlaceholder {};
// Position 135, module (fire)
struct FlammableComponent : Marrowlance::ComponentPlaceholder {};
// Position 136, module (fire)
struct BurningComponent : Marrowlance::ComponentPlaceholder {};
// Position 137, module (water)
struct WaterVolumeComponent : Marrowlance::ComponentPlaceholder {};
// Position 138, module (water)
struct BuoyancyComponent : Marrowlance::ComponentPlaceholder {};
// Position 139, module (vegetation)
struct VegetationComponent : Marrowlance::ComponentPlaceholder {};
// Position 140, module (vegetation)
struct VegetationLifecycleComponent : Marrowlance::ComponentPlaceholder {};
// Position 141, module (vegetation)
struct VegetationLifecycleEnablerComponent : Marrowlance::ComponentPlaceholder {};
// Position 142, module (vegetation)
struct VegetationBendingComponent : Marrowlance::ComponentPlaceholder {};
// Position 143, module (vegetation)
struct VegetationDayAndNightAffector : Marrowlance::ComponentPlaceholder {};
// Position 144, module (wind)
struct PointWindComponent : Marrowlance::ComponentPlaceholder {};
// Position 145, module (wind)
struct DirectionalWindComponent : Marrowlance::ComponentPlaceholder {};
// Position 146, module (wind)
struct WindReceiverComponent : Marrowlance::ComponentPlaceholder {};
// Position 150, per type
struct TargetComponent : Marrowlance::ComponentPlaceholder {};
// Position 151, per type
struct SimpleMoveToTargetComponent : Marrowlance::ComponentPlaceholder {};
// Position 154, module (rotation towards targets)
struct RotateToTargetComponent : Marrowlance::ComponentPlaceholder {};
// Position 155, module (rotation towards targets)
struct RotateBoneToTargetComponent : Marrowlance::ComponentPlaceholder {};

} // namespace Vant

namespace Marrowlance {

// Position 9, direct
struct MechComponent : ComponentPlaceholder {};
// Position 10, direct
struct PlayerAccountComponent : ComponentPlaceholder {};
// Position 17, per type
struct WeaponModComponent : DescribedPlaceholder<WeaponModDesc> {
    using DescribedPlaceholder::DescribedPlaceholder;
};
// Position 41, per type
struct EquipmentComponent : ComponentPlaceholder {};
// Position 43, per type
struct DestructionLevelComponent : ComponentPlaceholder {};
// Position 44, per type
struct DestructionLevelEnablerComponent : ComponentPlaceholder {};
// Position 46, per type
struct MinimapItemComponent : ComponentPlaceholder {};
// Position 47, per type
struct SelectableComponent : ComponentPlaceholder {};
// Position 48, per type
struct TornadoComponent : ComponentPlaceholder {};
// Position 50, per type
struct FogOfWarRevealerComponent : ComponentPlaceholder {};
// Position 72, per type
struct RadarComponent : ComponentPlaceholder {};
// Position 73, per type
struct GuiTimerComponent : ComponentPlaceholder {};
// Position 76, per type
struct AdaptiveMusicComponent : ComponentPlaceholder {};
// Position 81, per type
struct AggressiveStateComponent : ComponentPlaceholder {};
// Position 83, per type
struct StunComponent : ComponentPlaceholder {};
// Position 84, per type
struct StunDataComponent : ComponentPlaceholder {};
// Position 88, per type
struct IsAliveCheckerComponent : ComponentPlaceholder {};
// Position 89, per type
struct ShieldComponent : ComponentPlaceholder {};
// Position 90, per type
struct HealthLinkComponent : ComponentPlaceholder {};
// Position 91, per type
struct ShieldHighlightComponent : ComponentPlaceholder {};
// Position 95, module (unit spawners)
struct UnitsSpawnerComponent : ComponentPlaceholder {};
// Position 96, module (unit spawners)
struct VolumeUnitsSpawnerComponent : ComponentPlaceholder {};
// Position 97, module (unit spawners)
struct VolumeRandomUnitsSpawnerComponent : ComponentPlaceholder {};
// Position 98, module (unit spawners)
struct VolumeUnitsRespawnerComponent : ComponentPlaceholder {};
// Position 99, module (wave spawning)
struct WaveSpawnerComponent : ComponentPlaceholder {};
// Position 100, module (wave spawning)
struct WaveUnitComponent : ComponentPlaceholder {};
// Position 101, module (unit AI)
struct AIUnitComponent : ComponentPlaceholder {};
// Position 102, module (unit AI)
struct AIUnitGroupPackerComponent : ComponentPlaceholder {};
// Position 103, module (unit AI)
struct AIUnitGroupNonPackableComponent : ComponentPlaceholder {};
// Position 104, module (effects)
struct FxComponent : ComponentPlaceholder {};
// Position 105, module (discovery)
struct DiscoverableStorageComponent : ComponentPlaceholder {};
// Position 106, module (discovery)
struct DiscoverableComponent : ComponentPlaceholder {};
// Position 107, module (discovery)
struct UndiscoveredComponent : ComponentPlaceholder {};
// Position 108, module (discovery)
struct ScannableComponent : ComponentPlaceholder {};
// Position 109, module (stealth)
struct DetectStealthComponent : ComponentPlaceholder {};
// Position 110, module (stealth)
struct StealthComponent : ComponentPlaceholder {};
// Position 111, module (hiding units)
struct HiderComponent : ComponentPlaceholder {};
// Position 112, module (buildings)
struct BuildingComponent : ComponentPlaceholder {};
// Position 113, module (buildings)
struct BuildingSystemCampaignInfoComponent : ComponentPlaceholder {};
// Position 114, module (buildings)
struct FloraCultivatorComponent : ComponentPlaceholder {};
// Position 115, module (inventory)
struct InventorySystemDataComponent : ComponentPlaceholder {};
// Position 116, module (inventory)
struct InventoryComponent : ComponentPlaceholder {};
// Position 117, module (inventory)
struct InventoryItemComponent : ComponentPlaceholder {};
// Position 118, module (inventory)
struct ItemCreatorComponent : ComponentPlaceholder {};
// Position 119, module (campaign flow)
struct CampaignFlowComponent : ComponentPlaceholder {};
// Position 120, module (debris)
struct DebrisComponent : ComponentPlaceholder {};
// Position 121, module (research)
struct ResearchSystemDataComponent : ComponentPlaceholder {};
// Position 124, module (resource economy)
struct ResourceSystemData : ComponentPlaceholder {};
// Position 125, module (resource economy)
struct ResourceComponent : ComponentPlaceholder {};
// Position 126, module (resource economy)
struct ResourceVolumeComponent : ComponentPlaceholder {};
// Position 127, module (resource economy)
struct ResourcePopupComponent : ComponentPlaceholder {};
// Position 128, module (resource economy)
struct ResourceStorageComponent : ComponentPlaceholder {};
// Position 129, module (resource economy)
struct ResourceConverterComponent : ComponentPlaceholder {};
// Position 130, module (resource economy)
struct GatherResourceComponent : ComponentPlaceholder {};
// Position 131, module (resource economy)
struct ResourceEnergyGraph : ComponentPlaceholder {};
// Position 132, module (resource economy)
struct ResourceLocalGraph : ComponentPlaceholder {};
// Position 133, module (resource economy)
struct ResourceGraphNode : ComponentPlaceholder {};
// Position 134, module (loot containers)
struct LootContainerSystemDataComponent : ComponentPlaceholder {};
// Position 162, per type
struct GridMarkerComponent : ComponentPlaceholder {};
// Position 164, per type
struct MovementDataComponent : ComponentPlaceholder {};
// Position 166, per type
struct MovementDatabaseUpdateComponent : ComponentPlaceholder {};
// Position 169, per type
struct SpecialMovementDataComponent : ComponentPlaceholder {};
// Position 183, module (entity modifiers and stats)
struct EntityModComponent : DescribedPlaceholder<EntityModDesc> {
    using DescribedPlaceholder::DescribedPlaceholder;
};
// Position 184, module (entity modifiers and stats)
struct EntityStatComponent : ComponentPlaceholder {};
// Description of WeaponModComponent
struct WeaponModDesc : ComponentPlaceholder {};
// Description of EntityModComponent
struct EntityModDesc : ComponentPlaceholder {};

} // namespace Marrowlance

// Stand-ins whose templates carry a description.
namespace Vant {
template <>
struct ComponentSerializerTraits<Marrowlance::WeaponModComponent>
    : DescriptionBackedTraits<Marrowlance::WeaponModComponent, Marrowlance::WeaponModDesc> {};
template <>
struct ComponentSerializerTraits<Marrowlance::EntityModComponent>
    : DescriptionBackedTraits<Marrowlance::EntityModComponent, Marrowlance::EntityModDesc> {};
} // namespace Vant
