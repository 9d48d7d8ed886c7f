// World registrations declared in GameComponentRegistrations.h, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/component/IsVisibleComponent.h"
#include "engine/vant/entity/component/PlayerReferenceComponent.h"
#include "engine/vant/entity/transform/RootEntity.h"
#include "gameplay/vant/entity/GameplayComponentManagers.h"
#include "gameplay/vant/entity/component/HealthComponent.h"
#include "marrowlance/app/GameComponentPlaceholders.h"
#include "marrowlance/app/GameComponentRegistrations.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/buildmode/CostComponent.h"
#include "marrowlance/entity/buildmode/CostDesc.h"
#include "marrowlance/entity/weapon/WeaponItemComponent.h"
#include "marrowlance/entity/weapon/WeaponItemDesc.h"

template bool
    Vant::World::RegisterComponentManager<Vant::IsVisibleComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::ActivableComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::IsActiveComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::PlayerReferenceComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::NavMeshMovementComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::GridCullerComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::MechComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::PlayerAccountComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::WeaponModComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::EquipmentComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::DestructionLevelComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::DestructionLevelEnablerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Vant::TreeComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::MinimapItemComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::SelectableComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::TornadoComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::FogOfWarRevealerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::RadarComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::GuiTimerComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);

template bool Vant::World::AddComponentManager<Vant::IsVisibleComponent>();
template bool Vant::World::AddComponentManager<Vant::ActivableComponent>();
template bool Vant::World::AddComponentManager<Vant::IsActiveComponent>();
template bool Vant::World::AddComponentManager<Vant::PlayerReferenceComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::CostComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::WeaponItemComponent>();
template bool Vant::World::AddComponentManager<Vant::NavMeshMovementComponent>();
template bool Vant::World::AddComponentManager<Vant::GridCullerComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::MechComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::PlayerAccountComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::WeaponModComponent>();
template bool Vant::World::AddComponentManager<Vant::HealthComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::NeutralUnitComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::EggComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::EquipmentComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::DestructionLevelComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::DestructionLevelEnablerComponent>();
template bool Vant::World::AddComponentManager<Vant::TreeComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::MinimapItemComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::SelectableComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::TornadoComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::FogOfWarRevealerComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::LootComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::InteractiveResourceComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::ResourceManufactureHolderComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::ItemManufactureHolderComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::DisplayRadiusComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::RadarComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::GuiTimerComponent>();
