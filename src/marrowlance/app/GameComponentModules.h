#pragma once

// The registration functions of the component modules, each registering its run of the game's
// sequence in order. The bodies stand in until each module lands; a module that lands moves its
// function beside its own systems and keeps the name and the order of its run.

namespace Vant {
class World;

// Objectives: ObjectiveRuntimeData, DatabaseObjective.
void RegisterObjectiveComponents(World& world);
// Fire: FlammableComponent, BurningComponent.
void RegisterFireComponents(World& world);
// Water: WaterVolumeComponent, BuoyancyComponent.
void RegisterWaterComponents(World& world);
// Vegetation: VegetationComponent, VegetationLifecycleComponent, VegetationLifecycleEnablerComponent,
// VegetationBendingComponent, VegetationDayAndNightAffector.
void RegisterVegetationComponents(World& world);
// Wind: PointWindComponent, DirectionalWindComponent, WindReceiverComponent.
void RegisterWindComponents(World& world);
// Rotation towards targets: RotateToTargetComponent, RotateBoneToTargetComponent.
void RegisterRotateToTargetComponents(World& world);
} // namespace Vant

namespace Marrowlance {

// Unit spawners: UnitsSpawnerComponent, VolumeUnitsSpawnerComponent, VolumeRandomUnitsSpawnerComponent,
// VolumeUnitsRespawnerComponent.
void RegisterUnitSpawnerComponents(Vant::World& world);
// Wave spawning: WaveSpawnerComponent, WaveUnitComponent.
void RegisterWaveSpawningComponents(Vant::World& world);
// Unit AI: AIUnitComponent, AIUnitGroupPackerComponent, AIUnitGroupNonPackableComponent.
void RegisterUnitAiComponents(Vant::World& world);
// Effects: FxComponent.
void RegisterEffectComponents(Vant::World& world);
// Discovery: DiscoverableStorageComponent, DiscoverableComponent, UndiscoveredComponent, ScannableComponent.
void RegisterDiscoveryComponents(Vant::World& world);
// Stealth: DetectStealthComponent, StealthComponent.
void RegisterStealthComponents(Vant::World& world);
// Hiding units: HiderComponent.
void RegisterHiderComponents(Vant::World& world);
// Buildings: BuildingComponent, BuildingSystemCampaignInfoComponent, FloraCultivatorComponent.
void RegisterBuildingComponents(Vant::World& world);
// Inventory: InventorySystemDataComponent, InventoryComponent, InventoryItemComponent, ItemCreatorComponent.
void RegisterInventoryComponents(Vant::World& world);
// Campaign flow: CampaignFlowComponent.
void RegisterCampaignFlowComponents(Vant::World& world);
// Debris: DebrisComponent.
void RegisterDebrisComponents(Vant::World& world);
// Research: ResearchSystemDataComponent.
void RegisterResearchComponents(Vant::World& world);
// Resource economy: ResourceSystemData, ResourceComponent, ResourceVolumeComponent, ResourcePopupComponent,
// ResourceStorageComponent, ResourceConverterComponent, GatherResourceComponent, ResourceEnergyGraph,
// ResourceLocalGraph, ResourceGraphNode.
void RegisterResourceEconomyComponents(Vant::World& world);
// Loot containers: LootContainerSystemDataComponent.
void RegisterLootContainerComponents(Vant::World& world);
// Entity modifiers and stats: EntityModComponent, EntityStatComponent.
void RegisterEntityModifierComponents(Vant::World& world);
} // namespace Marrowlance
