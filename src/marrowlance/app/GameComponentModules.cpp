// The stand-in bodies of the component modules' registrations, with the world registrations of
// their types, compiled here once.

#include "marrowlance/app/GameComponentModules.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/app/GameComponentPlaceholders.h"
#include "marrowlance/app/GameComponentRegistrations.h"

template bool Vant::World::RegisterComponentManager<Marrowlance::UnitsSpawnerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::VolumeUnitsSpawnerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::VolumeRandomUnitsSpawnerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::VolumeUnitsRespawnerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::WaveSpawnerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::WaveUnitComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::AIUnitComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::AIUnitGroupPackerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::AIUnitGroupNonPackableComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::FxComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::DiscoverableStorageComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::DiscoverableComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::UndiscoveredComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::ScannableComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::DetectStealthComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::StealthComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::HiderComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::BuildingComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::BuildingSystemCampaignInfoComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::FloraCultivatorComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::InventorySystemDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::InventoryComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::InventoryItemComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ItemCreatorComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::CampaignFlowComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::DebrisComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ResearchSystemDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::ObjectiveRuntimeData>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::DatabaseObjective>(Vant::SharedPtr<Vant::ComponentManagerBase>);

// The sequence registers these two once more after their modules.
template bool Vant::World::AddComponentManager<Marrowlance::CampaignFlowComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::ResearchSystemDataComponent>();

void Marrowlance::RegisterUnitSpawnerComponents(Vant::World& world) {
    world.AddComponentManager<Marrowlance::UnitsSpawnerComponent>();
    world.AddComponentManager<Marrowlance::VolumeUnitsSpawnerComponent>();
    world.AddComponentManager<Marrowlance::VolumeRandomUnitsSpawnerComponent>();
    world.AddComponentManager<Marrowlance::VolumeUnitsRespawnerComponent>();
}

void Marrowlance::RegisterWaveSpawningComponents(Vant::World& world) {
    world.AddComponentManager<Marrowlance::WaveSpawnerComponent>();
    world.AddComponentManager<Marrowlance::WaveUnitComponent>();
}

void Marrowlance::RegisterUnitAiComponents(Vant::World& world) {
    world.AddComponentManager<Marrowlance::AIUnitComponent>();
    world.AddComponentManager<Marrowlance::AIUnitGroupPackerComponent>();
    world.AddComponentManager<Marrowlance::AIUnitGroupNonPackableComponent>();
}

void Marrowlance::RegisterEffectComponents(Vant::World& world) {
    world.AddComponentManager<Marrowlance::FxComponent>();
}

void Marrowlance::RegisterDiscoveryComponents(Vant::World& world) {
    world.AddComponentManager<Marrowlance::DiscoverableStorageComponent>();
    world.AddComponentManager<Marrowlance::DiscoverableComponent>();
    world.AddComponentManager<Marrowlance::UndiscoveredComponent>();
    world.AddComponentManager<Marrowlance::ScannableComponent>();
}

void Marrowlance::RegisterStealthComponents(Vant::World& world) {
    world.AddComponentManager<Marrowlance::DetectStealthComponent>();
    world.AddComponentManager<Marrowlance::StealthComponent>();
}

void Marrowlance::RegisterHiderComponents(Vant::World& world) {
    world.AddComponentManager<Marrowlance::HiderComponent>();
}

void Marrowlance::RegisterBuildingComponents(Vant::World& world) {
    world.AddComponentManager<Marrowlance::BuildingComponent>();
    world.AddComponentManager<Marrowlance::BuildingSystemCampaignInfoComponent>();
    world.AddComponentManager<Marrowlance::FloraCultivatorComponent>();
}

void Marrowlance::RegisterInventoryComponents(Vant::World& world) {
    world.AddComponentManager<Marrowlance::InventorySystemDataComponent>();
    world.AddComponentManager<Marrowlance::InventoryComponent>();
    world.AddComponentManager<Marrowlance::InventoryItemComponent>();
    world.AddComponentManager<Marrowlance::ItemCreatorComponent>();
}

void Marrowlance::RegisterCampaignFlowComponents(Vant::World& world) {
    world.AddComponentManager<Marrowlance::CampaignFlowComponent>();
}

void Marrowlance::RegisterDebrisComponents(Vant::World& world) {
    world.AddComponentManager<Marrowlance::DebrisComponent>();
}

void Marrowlance::RegisterResearchComponents(Vant::World& world) {
    world.AddComponentManager<Marrowlance::ResearchSystemDataComponent>();
}

void Vant::RegisterObjectiveComponents(Vant::World& world) {
    world.AddComponentManager<Vant::ObjectiveRuntimeData>();
    world.AddComponentManager<Vant::DatabaseObjective>();
}
