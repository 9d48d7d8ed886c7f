// The game's component sequence in a world: ids, skips, storage kinds, the id limit, descriptions in
// snapshot stores and the managers' lifetime.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/vant/entity/ComponentManager.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/ComponentSerializer.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/LinearEcs.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldSnapshot.h"
#include "engine/vant/entity/timewarp/TimeWarpComponent.h"
#include "gameplay/vant/entity/GameplayComponentManagers.h"
#include "gameplay/vant/entity/component/AirNavigationComponent.h"
#include "gameplay/vant/entity/component/DecalComponent.h"
#include "gameplay/vant/entity/component/DecalLinkComponent.h"
#include "gameplay/vant/entity/component/GroundNavigationComponent.h"
#include "gameplay/vant/entity/component/HealthComponent.h"
#include "gameplay/vant/entity/component/HighlightComponent.h"
#include "gameplay/vant/entity/component/LogicTimeDelta.h"
#include "gameplay/vant/entity/component/NodeCullerComponent.h"
#include "gameplay/vant/entity/component/RegenerationComponent.h"
#include "gameplay/vant/entity/component/StaticNavigationComponent.h"
#include "gameplay/vant/entity/component/TimerComponent.h"
#include "gameplay/vant/entity/objective/MoveToTargetComponent.h"
#include "gameplay/vant/entity/objective/RibbonComponent.h"
#include "gameplay/vant/entity/state/SpawnerComponent.h"
#include "gameplay/vant/entity/timeofday/TimeOfDayComponent.h"
#include "gameplay/vant/entity/timeofday/TimeOfDayEmitterComponent.h"
#include "gameplay/vant/entity/timeofday/TimeOfDaySystemDataComponent.h"
#include "marrowlance/app/GameComponentPlaceholders.h"
#include "marrowlance/app/GameComponentRegistrations.h"
#include "marrowlance/app/GameComponentSequence.h"
#include "marrowlance/app/VantMain.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/buildmode/CostComponent.h"
#include "marrowlance/entity/buildmode/DisplayRadiusComponent.h"
#include "marrowlance/entity/campaign/CampaignStatsSystemComponent.h"
#include "marrowlance/entity/campaign/PersistentEntityStorageComponent.h"
#include "marrowlance/entity/crafting/CraftingSystemDataComponent.h"
#include "marrowlance/entity/crafting/ItemManufactureHolderComponent.h"
#include "marrowlance/entity/crafting/ManufacturingComponent.h"
#include "marrowlance/entity/crafting/ResourceManufactureHolderComponent.h"
#include "marrowlance/entity/discoverable/BiomeModificatorComponent.h"
#include "marrowlance/entity/discoverable/InteractiveComponent.h"
#include "marrowlance/entity/discoverable/InteractiveResourceComponent.h"
#include "marrowlance/entity/discoverable/TreasureComponent.h"
#include "marrowlance/entity/fogofwar/FogOfWarSpacesComponent.h"
#include "marrowlance/entity/fogofwar/FogOfWarSystemDataComponent.h"
#include "marrowlance/entity/health/HealthBarComponent.h"
#include "marrowlance/entity/hud/HudDialogsDataComponent.h"
#include "marrowlance/entity/hud/HudQuestDataComponent.h"
#include "marrowlance/entity/inventory/ItemStatComponent.h"
#include "marrowlance/entity/loot/LootComponent.h"
#include "marrowlance/entity/loot/LootSystemComponent.h"
#include "marrowlance/entity/loot/UniqueShadowComponent.h"
#include "marrowlance/entity/mission/MissionSystemComponent.h"
#include "marrowlance/entity/player/PlanetComponent.h"
#include "marrowlance/entity/player/PlanetSystemDataComponent.h"
#include "marrowlance/entity/player/PlayerActionMapperStackComponent.h"
#include "marrowlance/entity/player/PlayerEnergyLevelComponent.h"
#include "marrowlance/entity/player/PlayerStorageComponent.h"
#include "marrowlance/entity/resource/volume/VolumeResourcesPlacementComponent.h"
#include "marrowlance/entity/resource/volume/VolumeResourcesSpawnerComponent.h"
#include "marrowlance/entity/tamskpoint/TamskPointComponent.h"
#include "marrowlance/entity/tamskpoint/TamskPointSystemDataComponent.h"
#include "marrowlance/entity/terrain/TerrainAffectedComponent.h"
#include "marrowlance/entity/turret/ChargeTargetCheckerComponent.h"
#include "marrowlance/entity/turret/ChargeTargetFinderComponent.h"
#include "marrowlance/entity/turret/CheckTargetDistanceComponent.h"
#include "marrowlance/entity/turret/DashTargetFinderComponent.h"
#include "marrowlance/entity/turret/PlayerTargetFinderComponent.h"
#include "marrowlance/entity/turret/RotateTargetCheckerComponent.h"
#include "marrowlance/entity/turret/TargetFinderComponent.h"
#include "marrowlance/entity/turret/TowerComponent.h"
#include "marrowlance/entity/turret/TurretComponent.h"
#include "marrowlance/entity/turret/TypeTargetFinderComponent.h"
#include "marrowlance/entity/units/AINonWaveMovevementComponent.h"
#include "marrowlance/entity/units/AttackTargetComponent.h"
#include "marrowlance/entity/units/CanoptrixComponent.h"
#include "marrowlance/entity/units/DeadStateComponent.h"
#include "marrowlance/entity/units/EggComponent.h"
#include "marrowlance/entity/units/MovementModificatorComponent.h"
#include "marrowlance/entity/units/NeutralUnitComponent.h"
#include "marrowlance/entity/units/NotAggressiveStateComponent.h"
#include "marrowlance/entity/units/ResurrectUnitComponent.h"
#include "marrowlance/entity/units/SwarmUnitControllerComponent.h"
#include "marrowlance/entity/units/WanderStateComponent.h"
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
#include "marrowlance/entity/weapon/WeaponMovementDataComponent.h"
#include "marrowlance/entity/weapon/WeaponStatComponent.h"
#include "marrowlance/entity/weather/WorldEffectComponent.h"
#include "marrowlance/entity/weather/WorldEffectDataComponent.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/tests/CountingAllocatorCore.h"
#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/reflection/TypeName.h"

namespace GameComponentSequenceTest {

struct SequenceRow {
    const char* name; // with its namespace
    bool tag;
};

// The game's order; a world asked for nothing before gives row n the id n.
const SequenceRow kSequence[] = {
    {"Vant::IsVisibleComponent", true},
    {"Vant::ActivableComponent", true},
    {"Vant::IsActiveComponent", false},
    {"Vant::NavMeshMovementComponent", false},
    {"Vant::GroundNavigationComponent", true},
    {"Vant::StaticNavigationComponent", true},
    {"Vant::AirNavigationComponent", false},
    {"Vant::GridCullerComponent", false},
    {"Marrowlance::MechComponent", false},
    {"Marrowlance::PlayerAccountComponent", false},
    {"Marrowlance::TimeDamageComponent", false},
    {"Marrowlance::ShockWaveDamageComponent", false},
    {"Marrowlance::AreaDamageComponent", false},
    {"Marrowlance::TurretComponent", false},
    {"Marrowlance::WeaponItemComponent", false},
    {"Marrowlance::WeaponStatComponent", false},
    {"Marrowlance::WeaponModComponent", false},
    {"Marrowlance::BurstWeaponComponent", false},
    {"Marrowlance::BeamWeaponComponent", false},
    {"Marrowlance::ChargeWeaponComponent", false},
    {"Marrowlance::MeleeWeaponComponent", false},
    {"Marrowlance::ProjectileAmmoComponent", false},
    {"Marrowlance::ArtilleryAmmoComponent", false},
    {"Marrowlance::GrenadeAmmoComponent", false},
    {"Marrowlance::InstantAmmoComponent", false},
    {"Marrowlance::FlakAmmoComponent", false},
    {"Marrowlance::BombAmmoComponent", false},
    {"Marrowlance::LaserBeamComponent", false},
    {"Marrowlance::FlameBeamComponent", false},
    {"Marrowlance::MeleeComponent", false},
    {"Vant::HealthComponent", false},
    {"Marrowlance::ResistanceComponent", false},
    {"Vant::HighlightComponent", false},
    {"Marrowlance::HealthBarComponent", false},
    {"Vant::RegenerationComponent", false},
    {"Vant::NodeCullerComponent", false},
    {"Marrowlance::NeutralUnitComponent", false},
    {"Marrowlance::EggComponent", false},
    {"Marrowlance::SwarmUnitControllerComponent", false},
    {"Marrowlance::TowerComponent", false},
    {"Marrowlance::EquipmentComponent", false},
    {"Marrowlance::TamskPointComponent", false},
    {"Marrowlance::DestructionLevelComponent", false},
    {"Marrowlance::DestructionLevelEnablerComponent", true},
    {"Vant::TreeComponent", false},
    {"Marrowlance::MinimapItemComponent", false},
    {"Marrowlance::SelectableComponent", false},
    {"Marrowlance::TornadoComponent", false},
    {"Marrowlance::WorldEffectComponent", false},
    {"Marrowlance::FogOfWarRevealerComponent", false},
    {"Marrowlance::FogOfWarSpacesComponent", false},
    {"Marrowlance::FogOfWarSystemDataComponent", false},
    {"Vant::DecalComponent", false},
    {"Vant::DecalLinkComponent", false},
    {"Vant::TimeOfDayComponent", false},
    {"Vant::TimeOfDaySystemDataComponent", false},
    {"Vant::TimeOfDayEmitterComponent", false},
    {"Vant::TimeWarpComponent", false},
    {"Marrowlance::LootComponent", false},
    {"Marrowlance::CostComponent", false},
    {"Marrowlance::ManufacturingComponent", false},
    {"Marrowlance::InteractiveComponent", false},
    {"Marrowlance::InteractiveResourceComponent", false},
    {"Marrowlance::ResourceManufactureHolderComponent", false},
    {"Marrowlance::ItemManufactureHolderComponent", false},
    {"Marrowlance::CraftingSystemDataComponent", false},
    {"Vant::PlayerReferenceComponent", false},
    {"Marrowlance::VolumeResourcesSpawnerComponent", false},
    {"Marrowlance::VolumeResourcesPlacementComponent", true},
    {"Vant::SpawnerComponent", false},
    {"Marrowlance::DisplayRadiusComponent", false},
    {"Marrowlance::RadarComponent", false},
    {"Marrowlance::GuiTimerComponent", false},
    {"Marrowlance::DamageTriggerComponent", false},
    {"Marrowlance::TreasureComponent", false},
    {"Marrowlance::AdaptiveMusicComponent", false},
    {"Vant::StateMachineComponent", false},
    {"Marrowlance::NotAggressiveStateComponent", true},
    {"Marrowlance::WanderStateComponent", true},
    {"Marrowlance::AINonWaveMovevementComponent", true},
    {"Marrowlance::AggressiveStateComponent", false},
    {"Marrowlance::DeadStateComponent", true},
    {"Marrowlance::StunComponent", false},
    {"Marrowlance::StunDataComponent", false},
    {"Marrowlance::CanoptrixComponent", true},
    {"Marrowlance::ResurrectUnitComponent", false},
    {"Marrowlance::BiomeModificatorComponent", false},
    {"Marrowlance::IsAliveCheckerComponent", false},
    {"Marrowlance::ShieldComponent", false},
    {"Marrowlance::HealthLinkComponent", false},
    {"Marrowlance::ShieldHighlightComponent", false},
    {"Marrowlance::UniqueShadowComponent", true},
    {"Vant::RibbonComponent", false},
    {"Marrowlance::MissionSystemComponent", false},
    {"Marrowlance::UnitsSpawnerComponent", false},
    {"Marrowlance::VolumeUnitsSpawnerComponent", false},
    {"Marrowlance::VolumeRandomUnitsSpawnerComponent", false},
    {"Marrowlance::VolumeUnitsRespawnerComponent", false},
    {"Marrowlance::WaveSpawnerComponent", false},
    {"Marrowlance::WaveUnitComponent", false},
    {"Marrowlance::AIUnitComponent", false},
    {"Marrowlance::AIUnitGroupPackerComponent", false},
    {"Marrowlance::AIUnitGroupNonPackableComponent", true},
    {"Marrowlance::FxComponent", false},
    {"Marrowlance::DiscoverableStorageComponent", false},
    {"Marrowlance::DiscoverableComponent", true},
    {"Marrowlance::UndiscoveredComponent", true},
    {"Marrowlance::ScannableComponent", true},
    {"Marrowlance::DetectStealthComponent", true},
    {"Marrowlance::StealthComponent", false},
    {"Marrowlance::HiderComponent", false},
    {"Marrowlance::BuildingComponent", false},
    {"Marrowlance::BuildingSystemCampaignInfoComponent", false},
    {"Marrowlance::FloraCultivatorComponent", false},
    {"Marrowlance::InventorySystemDataComponent", false},
    {"Marrowlance::InventoryComponent", false},
    {"Marrowlance::InventoryItemComponent", false},
    {"Marrowlance::ItemCreatorComponent", false},
    {"Marrowlance::CampaignFlowComponent", false},
    {"Marrowlance::DebrisComponent", true},
    {"Marrowlance::ResearchSystemDataComponent", false},
    {"Vant::ObjectiveRuntimeData", false},
    {"Vant::DatabaseObjective", false},
    {"Marrowlance::ResourceSystemData", false},
    {"Marrowlance::ResourceComponent", false},
    {"Marrowlance::ResourceVolumeComponent", false},
    {"Marrowlance::ResourcePopupComponent", false},
    {"Marrowlance::ResourceStorageComponent", false},
    {"Marrowlance::ResourceConverterComponent", false},
    {"Marrowlance::GatherResourceComponent", false},
    {"Marrowlance::ResourceEnergyGraph", false},
    {"Marrowlance::ResourceLocalGraph", false},
    {"Marrowlance::ResourceGraphNode", false},
    {"Marrowlance::LootContainerSystemDataComponent", false},
    {"Vant::FlammableComponent", false},
    {"Vant::BurningComponent", false},
    {"Vant::WaterVolumeComponent", false},
    {"Vant::BuoyancyComponent", false},
    {"Vant::VegetationComponent", false},
    {"Vant::VegetationLifecycleComponent", false},
    {"Vant::VegetationLifecycleEnablerComponent", false},
    {"Vant::VegetationBendingComponent", false},
    {"Vant::VegetationDayAndNightAffector", false},
    {"Vant::PointWindComponent", false},
    {"Vant::DirectionalWindComponent", false},
    {"Vant::WindReceiverComponent", false},
    {"Vant::TimerComponent", false},
    {"Marrowlance::TargetFinderComponent", false},
    {"Marrowlance::TypeTargetFinderComponent", false},
    {"Vant::TargetComponent", false},
    {"Vant::SimpleMoveToTargetComponent", false},
    {"Vant::MoveToTargetComponent", false},
    {"Marrowlance::AttackTargetComponent", false},
    {"Vant::RotateToTargetComponent", false},
    {"Vant::RotateBoneToTargetComponent", false},
    {"Marrowlance::ChargeTargetCheckerComponent", false},
    {"Marrowlance::ChargeTargetFinderComponent", false},
    {"Marrowlance::PlayerTargetFinderComponent", false},
    {"Marrowlance::DashTargetFinderComponent", false},
    {"Marrowlance::CheckTargetDistanceComponent", false},
    {"Marrowlance::RotateTargetCheckerComponent", false},
    {"Marrowlance::GridMarkerComponent", false},
    {"Marrowlance::TerrainAffectedComponent", false},
    {"Marrowlance::MovementDataComponent", false},
    {"Marrowlance::MovementModificatorComponent", false},
    {"Marrowlance::MovementDatabaseUpdateComponent", false},
    {"Marrowlance::ItemStatComponent", false},
    {"Marrowlance::PlanetComponent", false},
    {"Marrowlance::SpecialMovementDataComponent", false},
    {"Marrowlance::WeaponMovementDataComponent", false},
    {"Marrowlance::PlayerEnergyLevelComponent", false},
    {"Marrowlance::PlayerActionMapperStackComponent", false},
    {"Marrowlance::WorldEffectDataComponent", false},
    {"Marrowlance::PersistentEntityStorageComponent", false},
    {"Marrowlance::PlayerStorageComponent", false},
    {"Vant::LogicTimeDelta", false},
    {"Marrowlance::PlanetSystemDataComponent", false},
    {"Marrowlance::LootSystemComponent", false},
    {"Marrowlance::HudQuestDataComponent", false},
    {"Marrowlance::HudDialogsDataComponent", false},
    {"Marrowlance::CampaignStatsSystemComponent", false},
    {"Marrowlance::TamskPointSystemDataComponent", false},
    {"Marrowlance::EntityModComponent", false},
    {"Marrowlance::EntityStatComponent", false},
};
constexpr std::size_t kSequenceLength = sizeof(kSequence) / sizeof(kSequence[0]);

Vant::TypeHash HashOfRow(const SequenceRow& row) {
    std::string_view name(row.name);
    name.remove_prefix(name.rfind("::") + 2);
    return Vant::MakeTypeHash(name.data(), name.size());
}

std::uint32_t NextId(const Vant::World& world) { return world.GetEcs().GetComponentIdRegistry().GetNextId(); }

TEST(GameComponentSequence, ABareWorldGetsEveryTypeWithItsPositionAsId) {
    ASSERT_EQ(kSequenceLength, 184u);
    Vant::World world;
    EXPECT_EQ(VantRegisterComponents(&world), &world);
    const Vant::Ecs& store = world.GetEcs();
    for (std::size_t i = 0; i < kSequenceLength; ++i) {
        SCOPED_TRACE(kSequence[i].name);
        const Vant::TypeHash hash = HashOfRow(kSequence[i]);
        Vant::ComponentManagerBase* manager = store.FindComponentManager(hash);
        ASSERT_TRUE(manager);
        EXPECT_EQ(manager->GetComponentId(), static_cast<std::int32_t>(i));
        EXPECT_EQ(store.GetComponentIdRegistry().FindId(hash), i);
        EXPECT_EQ(manager->GetTypeHash(), hash);
        EXPECT_EQ(manager->GetComponentMask(), Vant::ComponentMask::Of(static_cast<std::uint32_t>(i)));
        if (kSequence[i].tag) {
            EXPECT_EQ(manager->GetComponentSize(), 0u);
        }
        // The world's own observers, one each.
        EXPECT_EQ(manager->GetCreatedObservers().GetCount(), 1u);
        EXPECT_EQ(manager->GetRemovedObservers().GetCount(), 1u);
        EXPECT_EQ(manager->GetMovedObservers().GetCount(), 1u);
        EXPECT_EQ(world.GetComponentSerializer().GetComponentId(hash), static_cast<std::int32_t>(i));
    }
    // The two repeated registrations took neither an id nor a manager.
    EXPECT_EQ(NextId(world), 184u);
    EXPECT_EQ(store.GetRegistrationOrder().size(), 184u);
    // Hashes are the plain names', namespace left out.
    EXPECT_EQ(Vant::TypeHashOf<Marrowlance::FogOfWarSpacesComponent>(), Vant::TypeHash(0x82262982u));
    EXPECT_EQ(Vant::TypeHashOf<Marrowlance::WeaponStatComponent>(), Vant::TypeHash(0x6249621eu));
    EXPECT_EQ(store.FindComponentManager(Vant::TypeHash(0xae0a946eu))->GetComponentId(), 175);
    // Managers are of the type's own class.
    EXPECT_TRUE(dynamic_cast<Vant::ComponentManager<Marrowlance::DeadStateComponent>*>(
        store.FindComponentManager(Vant::TypeHashOf<Marrowlance::DeadStateComponent>())));
    EXPECT_TRUE(dynamic_cast<Vant::ComponentManager<Vant::IsVisibleComponent>*>(
        store.FindComponentManager(Vant::TypeHashOf<Vant::IsVisibleComponent>())));
}

TEST(GameComponentSequence, ANullWorldIsIgnored) { EXPECT_EQ(VantRegisterComponents(nullptr), nullptr); }

// What the engine registered first keeps its id and manager; the game's types follow in order, and
// running the sequence again, or a single type again, changes nothing.
TEST(GameComponentSequence, RegisteredTypesAreSkippedAndASecondRunChangesNothing) {
    Vant::World world;
    ASSERT_TRUE(world.AddComponentManager<Vant::LogicTimeDelta>());
    Vant::ComponentManagerBase* logicTime =
        world.GetEcs().FindComponentManager(Vant::TypeHashOf<Vant::LogicTimeDelta>());
    Marrowlance::RegisterComponents(world);
    EXPECT_EQ(world.GetEcs().FindComponentManager(Vant::TypeHashOf<Vant::LogicTimeDelta>()), logicTime);
    EXPECT_EQ(logicTime->GetComponentId(), 0);
    EXPECT_EQ(logicTime->GetCreatedObservers().GetCount(), 1u);
    std::int32_t expected = 1;
    for (const SequenceRow& row : kSequence) {
        if (HashOfRow(row) == Vant::TypeHashOf<Vant::LogicTimeDelta>())
            continue;
        EXPECT_EQ(world.GetEcs().FindComponentManager(HashOfRow(row))->GetComponentId(), expected++) << row.name;
    }

    std::vector<Vant::ComponentManagerBase*> before;
    for (const SequenceRow& row : kSequence)
        before.push_back(world.GetEcs().FindComponentManager(HashOfRow(row)));
    const std::size_t entries = world.GetComponentSerializer().GetEntriesByHash().size();
    const std::uint32_t ids = NextId(world);

    EXPECT_FALSE(world.AddComponentManager<Marrowlance::CampaignFlowComponent>());
    EXPECT_FALSE(world.AddComponentManager<Marrowlance::ResearchSystemDataComponent>());
    Marrowlance::RegisterComponents(world);
    EXPECT_EQ(NextId(world), ids);
    EXPECT_EQ(world.GetEcs().GetRegistrationOrder().size(), 184u);
    EXPECT_EQ(world.GetComponentSerializer().GetEntriesByHash().size(), entries);
    for (std::size_t i = 0; i < kSequenceLength; ++i) {
        EXPECT_EQ(world.GetEcs().FindComponentManager(HashOfRow(kSequence[i])), before[i]) << kSequence[i].name;
        EXPECT_EQ(before[i]->GetCreatedObservers().GetCount(), 1u) << kSequence[i].name;
    }
}

// The same type has other ids in worlds that registered other types first; by hash each world finds
// its own, and a tag marks entities without storing anything.
TEST(GameComponentSequence, WorldsNumberTypesThemselvesAndTagsMarkEntities) {
    Vant::World gameplay;
    gameplay.AddComponentManager<Vant::LogicTimeDelta>();
    gameplay.AddComponentManager<Vant::HighlightComponent>();
    gameplay.AddComponentManager<Vant::TimerComponent>();
    Marrowlance::RegisterComponents(gameplay);
    Vant::World inventory;
    Marrowlance::RegisterComponents(inventory);

    const Vant::TypeHash dead = Vant::TypeHashOf<Marrowlance::DeadStateComponent>();
    const std::int32_t gameplayId = gameplay.GetEcs().FindComponentManager(dead)->GetComponentId();
    const std::int32_t inventoryId = inventory.GetEcs().FindComponentManager(dead)->GetComponentId();
    EXPECT_EQ(inventoryId, 81);
    EXPECT_NE(gameplayId, inventoryId);
    for (Vant::World* world : {&gameplay, &inventory}) {
        const std::int32_t id = world->GetEcs().FindComponentManager(dead)->GetComponentId();
        const Vant::Entity e = world->CreateEntity();
        const Vant::Entity other = world->CreateEntity();
        EXPECT_TRUE(world->GetEcs().AddComponentDefault(e, id));
        EXPECT_TRUE(world->GetEcs().GetSignature(e).Test(static_cast<std::uint32_t>(id)));
        EXPECT_FALSE(world->GetEcs().GetSignature(other).Test(static_cast<std::uint32_t>(id)));
        EXPECT_EQ(world->GetEcs().GetComponentManager(id)->GetComponentSize(), 0u);
    }
}

enum class Kind { Tag, Plain, MoveByCopy, Full };

struct KindCheck {
    const char* name;
    Vant::TypeHash hash;
    Kind kind;
    bool placeholder;
    std::uint32_t size;
    Vant::ComponentTypeOps expected;
};

// What the table says the type registers; a stand-in registers as a tag until its record lands.
template <class T> KindCheck KindRow(Kind kind) {
    KindCheck check{Vant::GetStaticTypeName<T>(),
                    Vant::TypeHashOf<T>(),
                    kind,
                    std::is_base_of_v<Marrowlance::ComponentPlaceholder, T>,
                    0,
                    {}};
    if (check.placeholder)
        kind = Kind::Tag;
    Vant::ComponentTypeOps& ops = check.expected;
    if (kind == Kind::Tag) {
        ops.destroy = &Vant::Detail::ComponentNoDestroy;
        ops.construct = &Vant::Detail::ComponentNoConstruct;
        ops.moveConstruct = &Vant::Detail::ComponentNoMove;
        ops.copyConstruct = &Vant::Detail::ComponentNoCopy;
        ops.relocate = &Vant::Detail::ComponentNoMove;
        return check;
    }
    check.size = static_cast<std::uint32_t>(sizeof(T));
    if constexpr (!std::is_empty_v<T>) {
        ops.construct = &Vant::Detail::ComponentConstruct<T>;
        if (kind == Kind::Plain) {
            ops.destroy = &Vant::Detail::ComponentNoDestroy;
            ops.moveConstruct = &Vant::Detail::ComponentPlainMove<sizeof(T)>;
            ops.copyConstruct = &Vant::Detail::ComponentPlainCopy<sizeof(T)>;
            ops.relocate = &Vant::Detail::ComponentPlainMove<sizeof(T)>;
        } else {
            ops.destroy = &Vant::Detail::ComponentDestroy<T>;
            ops.moveConstruct = &Vant::Detail::ComponentMove<T>;
            ops.copyConstruct = &Vant::Detail::ComponentCopy<T>;
            // A move that copies leaves the source owning its storage: a row move must end it.
            ops.relocate = &Vant::Detail::ComponentRelocate<T>;
        }
    }
    return check;
}

void ExpectKind(const KindCheck& check, const Vant::ComponentManagerBase& manager) {
    SCOPED_TRACE(check.name);
    const Vant::ComponentTypeOps& ops = manager.GetOps();
    EXPECT_EQ(manager.GetComponentSize(), check.size);
    EXPECT_EQ(ops.destroy, check.expected.destroy);
    EXPECT_EQ(ops.construct, check.expected.construct);
    EXPECT_EQ(ops.moveConstruct, check.expected.moveConstruct);
    EXPECT_EQ(ops.copyConstruct, check.expected.copyConstruct);
    EXPECT_EQ(ops.relocate, check.expected.relocate);
}

// Each type's element size and four operations, in the world's store and in a snapshot's store.
TEST(GameComponentSequence, EveryTypeRegistersTheStorageOfItsKind) {
    const KindCheck kinds[] = {
        KindRow<Marrowlance::AINonWaveMovevementComponent>(Kind::Tag),
        KindRow<Marrowlance::AreaDamageComponent>(Kind::Full),
        KindRow<Marrowlance::ArtilleryAmmoComponent>(Kind::Full),
        KindRow<Marrowlance::AttackTargetComponent>(Kind::Full),
        KindRow<Marrowlance::BeamWeaponComponent>(Kind::Full),
        KindRow<Marrowlance::BiomeModificatorComponent>(Kind::Full),
        KindRow<Marrowlance::BombAmmoComponent>(Kind::Full),
        KindRow<Marrowlance::BurstWeaponComponent>(Kind::Full),
        KindRow<Marrowlance::CampaignStatsSystemComponent>(Kind::Full),
        KindRow<Marrowlance::CanoptrixComponent>(Kind::Tag),
        KindRow<Marrowlance::ChargeTargetCheckerComponent>(Kind::Plain),
        KindRow<Marrowlance::ChargeTargetFinderComponent>(Kind::Plain),
        KindRow<Marrowlance::ChargeWeaponComponent>(Kind::Full),
        KindRow<Marrowlance::CheckTargetDistanceComponent>(Kind::Plain),
        KindRow<Marrowlance::CostComponent>(Kind::Full),
        KindRow<Marrowlance::CraftingSystemDataComponent>(Kind::Full),
        KindRow<Marrowlance::DamageTriggerComponent>(Kind::Full),
        KindRow<Marrowlance::DashTargetFinderComponent>(Kind::Plain),
        KindRow<Marrowlance::DeadStateComponent>(Kind::Tag),
        KindRow<Marrowlance::DisplayRadiusComponent>(Kind::Plain),
        KindRow<Marrowlance::EggComponent>(Kind::Plain),
        KindRow<Marrowlance::FlakAmmoComponent>(Kind::Full),
        KindRow<Marrowlance::FlameBeamComponent>(Kind::Full),
        KindRow<Marrowlance::FogOfWarSpacesComponent>(Kind::Full),
        KindRow<Marrowlance::FogOfWarSystemDataComponent>(Kind::Full),
        KindRow<Marrowlance::GrenadeAmmoComponent>(Kind::Full),
        KindRow<Marrowlance::HealthBarComponent>(Kind::Plain),
        KindRow<Marrowlance::HudDialogsDataComponent>(Kind::Full),
        KindRow<Marrowlance::HudQuestDataComponent>(Kind::Full),
        KindRow<Marrowlance::InstantAmmoComponent>(Kind::Full),
        KindRow<Marrowlance::InteractiveComponent>(Kind::Full),
        KindRow<Marrowlance::InteractiveResourceComponent>(Kind::Plain),
        KindRow<Marrowlance::ItemManufactureHolderComponent>(Kind::Full),
        KindRow<Marrowlance::ItemStatComponent>(Kind::Full),
        KindRow<Marrowlance::LaserBeamComponent>(Kind::Full),
        KindRow<Marrowlance::LootComponent>(Kind::Plain),
        KindRow<Marrowlance::LootSystemComponent>(Kind::Full),
        KindRow<Marrowlance::ManufacturingComponent>(Kind::Full),
        KindRow<Marrowlance::MeleeComponent>(Kind::Full),
        KindRow<Marrowlance::MeleeWeaponComponent>(Kind::MoveByCopy),
        KindRow<Marrowlance::MissionSystemComponent>(Kind::MoveByCopy),
        KindRow<Marrowlance::MovementModificatorComponent>(Kind::Plain),
        KindRow<Marrowlance::NeutralUnitComponent>(Kind::Plain),
        KindRow<Marrowlance::NotAggressiveStateComponent>(Kind::Tag),
        KindRow<Marrowlance::PersistentEntityStorageComponent>(Kind::Full),
        KindRow<Marrowlance::PlanetComponent>(Kind::MoveByCopy),
        KindRow<Marrowlance::PlanetSystemDataComponent>(Kind::Full),
        KindRow<Marrowlance::PlayerActionMapperStackComponent>(Kind::Full),
        KindRow<Marrowlance::PlayerEnergyLevelComponent>(Kind::Plain),
        KindRow<Marrowlance::PlayerStorageComponent>(Kind::MoveByCopy),
        KindRow<Marrowlance::PlayerTargetFinderComponent>(Kind::Plain),
        KindRow<Marrowlance::ProjectileAmmoComponent>(Kind::Full),
        KindRow<Marrowlance::ResistanceComponent>(Kind::Full),
        KindRow<Marrowlance::ResourceManufactureHolderComponent>(Kind::Plain),
        KindRow<Marrowlance::ResurrectUnitComponent>(Kind::Full),
        KindRow<Marrowlance::RotateTargetCheckerComponent>(Kind::Plain),
        KindRow<Marrowlance::ShockWaveDamageComponent>(Kind::Full),
        KindRow<Marrowlance::SwarmUnitControllerComponent>(Kind::MoveByCopy),
        KindRow<Marrowlance::TamskPointComponent>(Kind::Full),
        KindRow<Marrowlance::TamskPointSystemDataComponent>(Kind::Full),
        KindRow<Marrowlance::TargetFinderComponent>(Kind::Full),
        KindRow<Marrowlance::TerrainAffectedComponent>(Kind::Full),
        KindRow<Marrowlance::TimeDamageComponent>(Kind::Full),
        KindRow<Marrowlance::TowerComponent>(Kind::Plain),
        KindRow<Marrowlance::TreasureComponent>(Kind::Full),
        KindRow<Marrowlance::TurretComponent>(Kind::Full),
        KindRow<Marrowlance::TypeTargetFinderComponent>(Kind::Plain),
        KindRow<Marrowlance::UniqueShadowComponent>(Kind::Tag),
        KindRow<Marrowlance::VolumeResourcesPlacementComponent>(Kind::Tag),
        KindRow<Marrowlance::VolumeResourcesSpawnerComponent>(Kind::Full),
        KindRow<Marrowlance::WanderStateComponent>(Kind::Tag),
        KindRow<Marrowlance::WeaponItemComponent>(Kind::Full),
        KindRow<Marrowlance::WeaponMovementDataComponent>(Kind::Full),
        KindRow<Marrowlance::WeaponStatComponent>(Kind::Full),
        KindRow<Marrowlance::WorldEffectComponent>(Kind::Plain),
        KindRow<Marrowlance::WorldEffectDataComponent>(Kind::Full),
        KindRow<Vant::AirNavigationComponent>(Kind::Plain),
        KindRow<Vant::DecalComponent>(Kind::Plain),
        KindRow<Vant::DecalLinkComponent>(Kind::Full),
        KindRow<Vant::GroundNavigationComponent>(Kind::Tag),
        KindRow<Vant::HealthComponent>(Kind::Plain),
        KindRow<Vant::HighlightComponent>(Kind::Full),
        KindRow<Vant::LogicTimeDelta>(Kind::Plain),
        KindRow<Vant::MoveToTargetComponent>(Kind::Full),
        KindRow<Vant::NodeCullerComponent>(Kind::Full),
        KindRow<Vant::RegenerationComponent>(Kind::Plain),
        KindRow<Vant::RibbonComponent>(Kind::Full),
        KindRow<Vant::SpawnerComponent>(Kind::Full),
        KindRow<Vant::StaticNavigationComponent>(Kind::Tag),
        KindRow<Vant::TimeOfDayComponent>(Kind::Full),
        KindRow<Vant::TimeOfDayEmitterComponent>(Kind::Full),
        KindRow<Vant::TimeOfDaySystemDataComponent>(Kind::Plain),
        KindRow<Vant::TimeWarpComponent>(Kind::Plain),
        KindRow<Vant::TimerComponent>(Kind::Full),
    };
    ASSERT_EQ(sizeof(kinds) / sizeof(kinds[0]), 94u);
    Vant::World world;
    Marrowlance::RegisterComponents(world);
    Vant::LinearEcs snapshot;
    EXPECT_TRUE(world.GetComponentSerializer().RegisterAllInStore(snapshot));
    int real = 0;
    for (const KindCheck& check : kinds) {
        real += check.placeholder ? 0 : 1;
        Vant::ComponentManagerBase* manager = world.GetEcs().FindComponentManager(check.hash);
        ASSERT_TRUE(manager) << check.name;
        ExpectKind(check, *manager);
        Vant::ComponentManagerBase* stored = snapshot.FindComponentManager(check.hash);
        ASSERT_TRUE(stored) << check.name;
        ExpectKind(check, *stored);
    }
    // The one-byte tower record is plain data, not a tag.
    EXPECT_EQ(world.GetEcs().FindComponentManager(Vant::TypeHashOf<Marrowlance::TowerComponent>())->GetComponentSize(),
              sizeof(Marrowlance::TowerComponent));
    EXPECT_GE(real, 73);
}

// A store takes ids 0 to 255: the type that gets 255 registers; the one that would get 256 throws
// before the store sees it, keeps the id the registry gave it and leaves no manager or entry.
TEST(GameComponentSequence, Id255RegistersAnd256IsRefusedWithoutATrace) {
    Vant::World world;
    Vant::ComponentIdRegistry& ids = world.GetEcs().GetComponentIdRegistry();
    for (std::uint32_t i = 0; i < 255; ++i)
        ids.GetOrAddId(Vant::TypeHash(0x10000u + i));
    EXPECT_TRUE(world.AddComponentManager<Marrowlance::DeadStateComponent>());
    EXPECT_EQ(
        world.GetEcs().FindComponentManager(Vant::TypeHashOf<Marrowlance::DeadStateComponent>())->GetComponentId(),
        255);
    const Vant::ComponentMask registered = world.GetEcs().GetRegisteredMask();
    try {
        world.AddComponentManager<Marrowlance::EggComponent>();
        ADD_FAILURE() << "id 256 registered";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "invalid bitset position");
    }
    const Vant::TypeHash egg = Vant::TypeHashOf<Marrowlance::EggComponent>();
    EXPECT_FALSE(world.GetEcs().FindComponentManager(egg));
    EXPECT_EQ(world.GetEcs().GetRegistrationOrder().size(), 1u);
    EXPECT_EQ(world.GetEcs().GetRegisteredMask(), registered);
    EXPECT_EQ(ids.FindId(egg), 256u);
    EXPECT_EQ(world.GetComponentSerializer().GetComponentId(egg), -1);

    // The store-side form alike, on a snapshot's store.
    Vant::LinearEcs store;
    for (std::uint32_t i = 0; i < 255; ++i)
        store.GetComponentIdRegistry().GetOrAddId(Vant::TypeHash(0x10000u + i));
    EXPECT_TRUE(store.RegisterComponentStorage<Marrowlance::WeaponModDesc>());
    EXPECT_THROW(store.RegisterComponentStorage<Marrowlance::TowerComponent>(Vant::ComponentManagerBase::Create()),
                 std::out_of_range);
    EXPECT_EQ(store.GetRegistrationOrder().size(), 1u);
    EXPECT_FALSE(store.FindComponentManager(Vant::TypeHashOf<Marrowlance::TowerComponent>()));
}

// A world whose ids and snapshot descriptions pass 256 is reported when it is set up, and the export
// hands the world back instead of throwing into its host.
TEST(GameComponentSequence, AWorldBeyondTheIdBudgetIsReportedAtSetUp) {
    Vant::World world;
    Marrowlance::RegisterComponents(world);
    // What a snapshot's store adds to the world's types: the descriptions.
    Vant::LinearEcs snapshot;
    world.GetComponentSerializer().RegisterAllInStore(snapshot);
    std::uint32_t descriptions = 0;
    for (std::int32_t id : snapshot.GetRegistrationOrder()) {
        const Vant::TypeHash hash = snapshot.GetComponentManager(id)->GetTypeHash();
        if (world.GetEcs().GetComponentIdRegistry().FindId(hash) == Vant::ComponentIdRegistry::kNoId)
            ++descriptions;
    }
    EXPECT_GE(descriptions, 2u);
    const std::uint32_t needed = Marrowlance::CheckComponentIdBudget(world);
    EXPECT_EQ(needed, 184u + descriptions);

    // Just within: nothing said. One id more: the error, with the count.
    for (std::uint32_t i = needed; i < 256; ++i)
        world.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHash(0x40000u + i));
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Marrowlance::CheckComponentIdBudget(world), 256u);
    EXPECT_EQ(::testing::internal::GetCapturedStdout().find("ERROR"), std::string::npos);
    world.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHash(0x4ffffu));
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Marrowlance::CheckComponentIdBudget(world), 257u);
    const std::string over = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(over.find("ERROR: the world needs 257 component ids"), std::string::npos) << over;

    // Registration itself stops at id 255; the export logs it and returns the world.
    Vant::World crowded;
    for (std::uint32_t i = 0; i < 100; ++i)
        crowded.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHash(0x20000u + i));
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(VantRegisterComponents(&crowded), &crowded);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("invalid bitset position"), std::string::npos) << log;
    EXPECT_EQ(crowded.GetEcs().GetRegistrationOrder().size(), 156u);
}

// A snapshot's store gets each description right before its component; the world's own store has
// only the components, and the serializer finds one entry under both hashes.
TEST(GameComponentSequence, DescriptionsGoBeforeTheirComponentsInASnapshotStore) {
    Vant::World world;
    Marrowlance::RegisterComponents(world);
    Vant::LinearEcs snapshot;
    world.GetComponentSerializer().RegisterAllInStore(snapshot);
    struct Pair {
        Vant::TypeHash component;
        Vant::TypeHash description;
    };
    const Pair pairs[] = {
        {Vant::TypeHashOf<Marrowlance::WeaponModComponent>(), Vant::TypeHashOf<Marrowlance::WeaponModDesc>()},
        {Vant::TypeHashOf<Marrowlance::EntityModComponent>(), Vant::TypeHashOf<Marrowlance::EntityModDesc>()},
    };
    const Vant::Vector<std::int32_t>& order = snapshot.GetRegistrationOrder();
    const Vant::ComponentSerializer& serializer = world.GetComponentSerializer();
    for (const Pair& pair : pairs) {
        const std::int32_t description = snapshot.FindComponentManager(pair.description)->GetComponentId();
        const std::int32_t component = snapshot.FindComponentManager(pair.component)->GetComponentId();
        const auto at = std::find(order.begin(), order.end(), description);
        ASSERT_NE(at, order.end());
        ASSERT_NE(at + 1, order.end());
        EXPECT_EQ(*(at + 1), component);

        EXPECT_FALSE(world.GetEcs().FindComponentManager(pair.description));
        EXPECT_EQ(world.GetEcs().GetComponentIdRegistry().FindId(pair.description), Vant::ComponentIdRegistry::kNoId);
        const std::int32_t worldId = world.GetEcs().FindComponentManager(pair.component)->GetComponentId();
        EXPECT_EQ(serializer.GetComponentId(pair.description), worldId);
        EXPECT_EQ(serializer.GetComponentId(pair.component), worldId);
        EXPECT_EQ(serializer.GetEntryTypeHash(worldId), pair.description);
    }
    // A tag's pool takes no bytes per element: one block holds 16384 of them.
    const Vant::Entity e = snapshot.CreateEntity();
    const std::int32_t dead =
        snapshot.FindComponentManager(Vant::TypeHashOf<Marrowlance::DeadStateComponent>())->GetComponentId();
    EXPECT_TRUE(snapshot.AddComponentConstructed(e, dead));
    ASSERT_TRUE(snapshot.GetPool(dead));
    EXPECT_EQ(snapshot.GetPool(dead)->elementSize, 0);
    EXPECT_EQ(snapshot.GetPool(dead)->slotsPerBlock, Vant::LinearEcs::kBlockBytes);
}

// A snapshot takes each value by copying it into its slot: its created observers see the copy, not
// a default value later replaced, and every container the copy made is the snapshot's to free.
TEST(GameComponentSequence, ASnapshotConstructsEachValueDirectly) {
    Vant::World world;
    Marrowlance::RegisterComponents(world);
    const Vant::Entity e = world.CreateEntity();
    const auto towerId = static_cast<std::int32_t>(
        world.GetEcs().GetComponentIdRegistry().FindId(Vant::TypeHashOf<Marrowlance::TowerComponent>()));
    const auto fogId = static_cast<std::int32_t>(
        world.GetEcs().GetComponentIdRegistry().FindId(Vant::TypeHashOf<Marrowlance::FogOfWarSpacesComponent>()));
    static_cast<Marrowlance::TowerComponent*>(world.GetEcs().AddComponentDefault(e, towerId))->ammo_type = 7;
    auto* fog = static_cast<Marrowlance::FogOfWarSpacesComponent*>(world.GetEcs().AddComponentDefault(e, fogId));
    fog->spaces.resize(3);

    Vant::WorldSnapshot snapshot(world);
    std::vector<int> seen;
    snapshot.FindComponentManager(Vant::TypeHashOf<Marrowlance::TowerComponent>())
        ->GetCreatedObservers()
        .Add([&](Vant::Entity, void* value) {
            seen.push_back(static_cast<Marrowlance::TowerComponent*>(value)->ammo_type);
        });
    snapshot.FindComponentManager(Vant::TypeHashOf<Marrowlance::FogOfWarSpacesComponent>())
        ->GetCreatedObservers()
        .Add([&](Vant::Entity, void* value) {
            seen.push_back(static_cast<int>(static_cast<Marrowlance::FogOfWarSpacesComponent*>(value)->spaces.size()));
        });
    snapshot.PackWorld();
    EXPECT_EQ(seen, (std::vector<int>{7, 3}));
}

// A manager that counts its destructions, made on a counting allocator.
int g_sequenceManagersDestroyed = 0;
template <class T> class CountedManager : public Vant::ComponentManager<T> {
public:
    ~CountedManager() override { ++g_sequenceManagersDestroyed; }
};

// A world destroys each manager once and gives its storage back to the allocator that made it; a
// manager refused at id 256 goes the same way at once.
TEST(GameComponentSequence, ManagersAreDestroyedOnceAndFreedWhereTheyCameFrom) {
    VantTest::CountingAllocatorCore counting;
    g_sequenceManagersDestroyed = 0;
    {
        Vant::World world;
        world.RegisterComponentManager<Marrowlance::DeadStateComponent>(
            Vant::MakeShared<CountedManager<Marrowlance::DeadStateComponent>>(&counting));
        world.RegisterComponentManager<Marrowlance::EggComponent>(
            Vant::MakeShared<CountedManager<Marrowlance::EggComponent>>(&counting));
        world.RegisterComponentManager<Marrowlance::TowerComponent>(
            Vant::MakeShared<CountedManager<Marrowlance::TowerComponent>>(&counting));
        Marrowlance::RegisterComponents(world);
        EXPECT_EQ(counting.allocations, 3);
        EXPECT_EQ(counting.frees, 0);
        EXPECT_EQ(g_sequenceManagersDestroyed, 0);
    }
    EXPECT_EQ(g_sequenceManagersDestroyed, 3);
    EXPECT_EQ(counting.frees, 3);

    Vant::World full;
    for (std::uint32_t i = 0; i < 256; ++i)
        full.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHash(0x50000u + i));
    EXPECT_THROW(full.RegisterComponentManager<Marrowlance::CanoptrixComponent>(
                     Vant::MakeShared<CountedManager<Marrowlance::CanoptrixComponent>>(&counting)),
                 std::out_of_range);
    EXPECT_EQ(g_sequenceManagersDestroyed, 4);
    EXPECT_EQ(counting.allocations, 4);
    EXPECT_EQ(counting.frees, 4);
}

// The registration's callbacks carry a component between entities and templates.
TEST(GameComponentSequence, TemplatesTakeAndGiveComponentValues) {
    Vant::World world;
    Marrowlance::RegisterComponents(world);
    const Vant::ComponentSerializer& serializer = world.GetComponentSerializer();
    const Vant::TypeHash warpHash = Vant::TypeHashOf<Vant::TimeWarpComponent>();
    const std::int32_t id = world.GetEcs().FindComponentManager(warpHash)->GetComponentId();
    const auto warpOf = [&](Vant::Entity e) { return world.GetComponentForWrite<Vant::TimeWarpComponent>(e); };

    const Vant::Entity source = world.CreateEntity();
    Vant::TimeWarpComponent slow;
    slow.time_factor = 0.25f;
    ASSERT_TRUE(world.AddComponent<Vant::TimeWarpComponent>(source, slow));
    Vant::EntityTemplate captured;
    serializer.Pack(id, source, world, captured);
    const auto* held = static_cast<const Vant::TimeWarpComponent*>(captured.GetComponent(warpHash, false));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->time_factor, 0.25f);
    // Capturing an entity without the component adds nothing to the template.
    Vant::EntityTemplate none;
    serializer.Pack(id, world.CreateEntity(), world, none);
    EXPECT_EQ(none.GetComponent(warpHash, false), nullptr);

    struct Case {
        const char* what;
        bool hasWarp;
        bool fromCaptured;
        bool alive;
        float expected; // < 0: no component afterwards
    };
    const Case cases[] = {
        {"an entity without it gets a copy", false, true, true, 0.25f},
        {"an entity with it takes the value", true, true, true, 0.25f},
        {"a template without the type leaves the entity's alone", true, false, true, 1.0f},
        {"a template without the type adds nothing", false, false, true, -1.0f},
        {"a dead entity gets nothing", false, true, false, -1.0f},
    };
    for (const Case& c : cases) {
        const Vant::Entity target = world.CreateEntity();
        if (c.hasWarp)
            world.AddComponent<Vant::TimeWarpComponent>(target, Vant::TimeWarpComponent());
        if (!c.alive)
            world.DestroyEntity(target);
        Vant::EntityTemplate empty;
        serializer.Unpack(id, target, world, c.fromCaptured ? captured : empty);
        const Vant::TimeWarpComponent* after = c.alive ? warpOf(target) : nullptr;
        if (c.expected < 0.0f) {
            EXPECT_EQ(after, nullptr) << c.what;
            EXPECT_FALSE(!c.alive && world.IsAlive(target)) << c.what;
        } else {
            ASSERT_NE(after, nullptr) << c.what;
            EXPECT_EQ(after->time_factor, c.expected) << c.what;
        }
    }
}

} // namespace GameComponentSequenceTest
