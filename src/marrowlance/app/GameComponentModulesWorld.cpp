// The stand-in bodies of the component modules' registrations, with the world registrations of
// their types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/app/GameComponentModules.h"
#include "marrowlance/app/GameComponentPlaceholders.h"

template bool
    Vant::World::RegisterComponentManager<Marrowlance::ResourceSystemData>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::ResourceComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ResourceVolumeComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ResourcePopupComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ResourceStorageComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ResourceConverterComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::GatherResourceComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ResourceEnergyGraph>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::ResourceLocalGraph>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::ResourceGraphNode>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::LootContainerSystemDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::FlammableComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::BurningComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::WaterVolumeComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::BuoyancyComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::VegetationComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Vant::VegetationLifecycleComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Vant::VegetationLifecycleEnablerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Vant::VegetationBendingComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Vant::VegetationDayAndNightAffector>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::PointWindComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::DirectionalWindComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::WindReceiverComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::RotateToTargetComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Vant::RotateBoneToTargetComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::EntityModComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::EntityStatComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);

void Marrowlance::RegisterResourceEconomyComponents(Vant::World& world) {
    world.AddComponentManager<Marrowlance::ResourceSystemData>();
    world.AddComponentManager<Marrowlance::ResourceComponent>();
    world.AddComponentManager<Marrowlance::ResourceVolumeComponent>();
    world.AddComponentManager<Marrowlance::ResourcePopupComponent>();
    world.AddComponentManager<Marrowlance::ResourceStorageComponent>();
    world.AddComponentManager<Marrowlance::ResourceConverterComponent>();
    world.AddComponentManager<Marrowlance::GatherResourceComponent>();
    world.AddComponentManager<Marrowlance::ResourceEnergyGraph>();
    world.AddComponentManager<Marrowlance::ResourceLocalGraph>();
    world.AddComponentManager<Marrowlance::ResourceGraphNode>();
}

void Marrowlance::RegisterLootContainerComponents(Vant::World& world) {
    world.AddComponentManager<Marrowlance::LootContainerSystemDataComponent>();
}

void Vant::RegisterFireComponents(Vant::World& world) {
    world.AddComponentManager<Vant::FlammableComponent>();
    world.AddComponentManager<Vant::BurningComponent>();
}

void Vant::RegisterWaterComponents(Vant::World& world) {
    world.AddComponentManager<Vant::WaterVolumeComponent>();
    world.AddComponentManager<Vant::BuoyancyComponent>();
}

void Vant::RegisterVegetationComponents(Vant::World& world) {
    world.AddComponentManager<Vant::VegetationComponent>();
    world.AddComponentManager<Vant::VegetationLifecycleComponent>();
    world.AddComponentManager<Vant::VegetationLifecycleEnablerComponent>();
    world.AddComponentManager<Vant::VegetationBendingComponent>();
    world.AddComponentManager<Vant::VegetationDayAndNightAffector>();
}

void Vant::RegisterWindComponents(Vant::World& world) {
    world.AddComponentManager<Vant::PointWindComponent>();
    world.AddComponentManager<Vant::DirectionalWindComponent>();
    world.AddComponentManager<Vant::WindReceiverComponent>();
}

void Vant::RegisterRotateToTargetComponents(Vant::World& world) {
    world.AddComponentManager<Vant::RotateToTargetComponent>();
    world.AddComponentManager<Vant::RotateBoneToTargetComponent>();
}

void Marrowlance::RegisterEntityModifierComponents(Vant::World& world) {
    world.AddComponentManager<Marrowlance::EntityModComponent>();
    world.AddComponentManager<Marrowlance::EntityStatComponent>();
}
