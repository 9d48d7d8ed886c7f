#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <latch>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "engine/vant/entity/WorldSystems.h"
#include "gameplay/vant/entity/component/HealthSystem.h"
#include "gameplay/vant/entity/component/HighlightSystem.h"
#include "gameplay/vant/entity/component/TimerSystem.h"
#include "gameplay/vant/entity/database/FireSystem.h"
#include "gameplay/vant/entity/objective/MoveToTargetSystem.h"
#include "gameplay/vant/entity/objective/ObjectiveSystem.h"
#include "gameplay/vant/entity/objective/RibbonSystem.h"
#include "gameplay/vant/entity/objective/RotateToTargetSystem.h"
#include "gameplay/vant/entity/objective/SimpleMoveToTargetSystem.h"
#include "gameplay/vant/entity/objective/TargetSystem.h"
#include "gameplay/vant/entity/objective/TriggerTargetFinderSystem.h"
#include "gameplay/vant/entity/state/SpawnerSystem.h"
#include "gameplay/vant/entity/state/StateMachineEmitterSystem.h"
#include "gameplay/vant/entity/state/StateMachineTransitionSystem.h"
#include "gameplay/vant/entity/tree/TreeSystem.h"
#include "gameplay/vant/entity/tree/VegetationSystem.h"
#include "gameplay/vant/entity/water/WaterSystem.h"
#include "gameplay/vant/entity/wind/WindSystem.h"
#include "marrowlance/entity/announcement/AnnouncementSystem.h"
#include "marrowlance/entity/buildmode/ActionListenerSystem.h"
#include "marrowlance/entity/buildmode/DisplayRadiusSystem.h"
#include "marrowlance/entity/buildmode/GridMarkerSystem.h"
#include "marrowlance/entity/campaign/CampaignFlowSystem.h"
#include "marrowlance/entity/campaign/CampaignStatsSystem.h"
#include "marrowlance/entity/campaign/MapSaveHeader.h"
#include "marrowlance/entity/campaign/PauseSystem.h"
#include "marrowlance/entity/campaign/PersistentCampaignSystem.h"
#include "marrowlance/entity/crafting/CraftingSystem.h"
#include "marrowlance/entity/destruction/ComponentHiderSystem.h"
#include "marrowlance/entity/destruction/DestroySystem.h"
#include "marrowlance/entity/destruction/DestructionLevelSystem.h"
#include "marrowlance/entity/discoverable/DiscoverableSystem.h"
#include "marrowlance/entity/discoverable/InteractiveSystem.h"
#include "marrowlance/entity/gameplay/GameplayStateSystem.h"
#include "marrowlance/entity/health/HealthBarSystem.h"
#include "marrowlance/entity/hud/GuiTimerSystem.h"
#include "marrowlance/entity/inventory/EntityModSystem.h"
#include "marrowlance/entity/inventory/EquipmentSystem.h"
#include "marrowlance/entity/loot/LootContainerSystem.h"
#include "marrowlance/entity/loot/UniqueShadowSystem.h"
#include "marrowlance/entity/player/MovementDataSystem.h"
#include "marrowlance/entity/player/MovementDatabaseUpdateSystem.h"
#include "marrowlance/entity/resource/EnergyLineSystem.h"
#include "marrowlance/entity/resource/volume/ResourceVolumeSystem.h"
#include "marrowlance/entity/sound/AdaptiveMusicSystem.h"
#include "marrowlance/entity/turret/ChargeTargetCheckerSystem.h"
#include "marrowlance/entity/turret/ChargeTargetFinderSystem.h"
#include "marrowlance/entity/turret/CheckTargetDistanceSystem.h"
#include "marrowlance/entity/turret/DashTargetFinderSystem.h"
#include "marrowlance/entity/turret/PlayerTargetFinderSystem.h"
#include "marrowlance/entity/turret/RotateTargetCheckerSystem.h"
#include "marrowlance/entity/turret/SelectableSystem.h"
#include "marrowlance/entity/turret/TowerSystem.h"
#include "marrowlance/entity/turret/TurretSystem.h"
#include "marrowlance/entity/turret/TurretTargetFinderSystem.h"
#include "marrowlance/entity/turret/TypeTargetFinderSystem.h"
#include "marrowlance/entity/units/AttackTargetSystem.h"
#include "marrowlance/entity/units/CanoptrixSystem.h"
#include "marrowlance/entity/units/DroneSystem.h"
#include "marrowlance/entity/units/EggSystem.h"
#include "marrowlance/entity/units/IsAliveCheckerSystem.h"
#include "marrowlance/entity/units/WaveSystem.h"
#include "marrowlance/entity/weapon/AmmoSystem.h"
#include "marrowlance/entity/weapon/BeamWeaponSystem.h"
#include "marrowlance/entity/weapon/BurstWeaponSystem.h"
#include "marrowlance/entity/weapon/DamageSystem.h"
#include "marrowlance/entity/weapon/DamageTriggerSystem.h"
#include "marrowlance/entity/weapon/FxSystem.h"
#include "marrowlance/entity/weapon/MeleeWeaponSystem.h"
#include "marrowlance/entity/weapon/ShieldSystem.h"
#include "marrowlance/entity/weather/TornadoSystem.h"
#include "marrowlance/entity/weather/WorldEffectSystem.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace SystemRecordsTest {

struct RecordRow {
    const char* name;
    std::uint32_t hash; // FNV-1a of the name, worked out apart from the engine
    bool defaultConstructible;
    std::size_t size;
    std::size_t alignment;
    Vant::Type* (*record)(Vant::TypeRegistry&);
    // What an instance built in the storage answers for its class.
    Vant::TypeHash (*reportedHash)(const void*);
};

#define SYSTEM_RECORD_ROW(X, name, hash, defaultConstructible)                                                         \
    RecordRow {                                                                                                        \
        name, hash, defaultConstructible, sizeof(X), alignof(X),                                                       \
            [](Vant::TypeRegistry& registry) { return registry.GetType<X>(); },                                        \
            [](const void* object) { return static_cast<const X*>(object)->GetTypeHash(); }                            \
    }

// The game's systems looked up by class: the classes without a constructor that takes no arguments
// are the ones whose records cannot make a default instance.
const RecordRow kSystemRecordRows[] = {
    SYSTEM_RECORD_ROW(Marrowlance::ActionListenerSystem, "ActionListenerSystem", 0xDF66B64Eu, true),
    SYSTEM_RECORD_ROW(Marrowlance::AmmoSystem, "AmmoSystem", 0x57A8AC4Eu, false),
    SYSTEM_RECORD_ROW(Marrowlance::AnnouncementSystem, "AnnouncementSystem", 0xD0A35AC3u, true),
    SYSTEM_RECORD_ROW(Marrowlance::AttackTargetSystem, "AttackTargetSystem", 0xFCE0FB81u, true),
    SYSTEM_RECORD_ROW(Marrowlance::BeamWeaponSystem, "BeamWeaponSystem", 0x31775A43u, true),
    SYSTEM_RECORD_ROW(Marrowlance::BurstWeaponSystem, "BurstWeaponSystem", 0xC05F20D4u, true),
    SYSTEM_RECORD_ROW(Marrowlance::CampaignFlowSystem, "CampaignFlowSystem", 0xDE8E796Eu, false),
    SYSTEM_RECORD_ROW(Marrowlance::CampaignStatsSystem, "CampaignStatsSystem", 0x0B46054Fu, true),
    SYSTEM_RECORD_ROW(Marrowlance::CanoptrixSystem, "CanoptrixSystem", 0x7A869FC0u, true),
    SYSTEM_RECORD_ROW(Marrowlance::ChargeTargetCheckerSystem, "ChargeTargetCheckerSystem", 0x11BB6142u, true),
    SYSTEM_RECORD_ROW(Marrowlance::ChargeTargetFinderSystem, "ChargeTargetFinderSystem", 0x1A5CFDC5u, true),
    SYSTEM_RECORD_ROW(Marrowlance::CheckTargetDistanceSystem, "CheckTargetDistanceSystem", 0x136E13F0u, true),
    SYSTEM_RECORD_ROW(Marrowlance::ComponentHiderSystem, "ComponentHiderSystem", 0xD20FA5B7u, true),
    SYSTEM_RECORD_ROW(Marrowlance::DamageTriggerSystem, "DamageTriggerSystem", 0xFE366F95u, true),
    SYSTEM_RECORD_ROW(Marrowlance::DashTargetFinderSystem, "DashTargetFinderSystem", 0xCA7E22D1u, true),
    SYSTEM_RECORD_ROW(Marrowlance::DestructionLevelSystem, "DestructionLevelSystem", 0x308FB83Au, true),
    SYSTEM_RECORD_ROW(Marrowlance::DiscoverableSystem, "DiscoverableSystem", 0x055E4B4Bu, false),
    SYSTEM_RECORD_ROW(Marrowlance::DisplayRadiusSystem, "DisplayRadiusSystem", 0xE5CA228Au, true),
    SYSTEM_RECORD_ROW(Marrowlance::DroneSystem, "DroneSystem", 0x46879370u, true),
    SYSTEM_RECORD_ROW(Marrowlance::EggSystem, "EggSystem", 0x9AD3B247u, true),
    SYSTEM_RECORD_ROW(Marrowlance::EntityModSystem, "EntityModSystem", 0x41D70D5Fu, true),
    SYSTEM_RECORD_ROW(Marrowlance::EquipmentSystem, "EquipmentSystem", 0xFA377736u, true),
    SYSTEM_RECORD_ROW(Marrowlance::FxSystem, "FxSystem", 0x5A5C93FAu, true),
    SYSTEM_RECORD_ROW(Marrowlance::GridMarkerSystem, "GridMarkerSystem", 0x41223D7Au, true),
    SYSTEM_RECORD_ROW(Marrowlance::GuiTimerSystem, "GuiTimerSystem", 0x078050B0u, true),
    SYSTEM_RECORD_ROW(Marrowlance::HealthBarSystem, "HealthBarSystem", 0x14AEDF71u, true),
    SYSTEM_RECORD_ROW(Marrowlance::InteractiveSystem, "InteractiveSystem", 0x53B7D5D2u, true),
    SYSTEM_RECORD_ROW(Marrowlance::IsAliveCheckerSystem, "IsAliveCheckerSystem", 0x76F6B040u, true),
    SYSTEM_RECORD_ROW(Marrowlance::LootContainerSystem, "LootContainerSystem", 0x67D18C0Bu, false),
    SYSTEM_RECORD_ROW(Marrowlance::MeleeWeaponSystem, "MeleeWeaponSystem", 0x7B9337B2u, true),
    SYSTEM_RECORD_ROW(Marrowlance::MovementDataSystem, "MovementDataSystem", 0xD1570461u, true),
    SYSTEM_RECORD_ROW(Marrowlance::MovementDatabaseUpdateSystem, "MovementDatabaseUpdateSystem", 0x8E43720Du, true),
    SYSTEM_RECORD_ROW(Marrowlance::PauseSystem, "PauseSystem", 0x0E9DADA4u, true),
    SYSTEM_RECORD_ROW(Marrowlance::PersistentCampaignSystem, "PersistentCampaignSystem", 0xE9D56593u, false),
    SYSTEM_RECORD_ROW(Marrowlance::PlayerTargetFinderSystem, "PlayerTargetFinderSystem", 0x9AB4F3A0u, true),
    SYSTEM_RECORD_ROW(Marrowlance::RotateTargetCheckerSystem, "RotateTargetCheckerSystem", 0x168145CFu, true),
    SYSTEM_RECORD_ROW(Marrowlance::SelectableSystem, "SelectableSystem", 0xDC23BA64u, true),
    SYSTEM_RECORD_ROW(Marrowlance::ShieldSystem, "ShieldSystem", 0x916B8E31u, true),
    SYSTEM_RECORD_ROW(Marrowlance::TornadoSystem, "TornadoSystem", 0x6B530BF3u, false),
    SYSTEM_RECORD_ROW(Marrowlance::TowerSystem, "TowerSystem", 0x5394258Bu, true),
    SYSTEM_RECORD_ROW(Marrowlance::TurretSystem, "TurretSystem", 0x86483D76u, true),
    SYSTEM_RECORD_ROW(Marrowlance::TurretTargetFinderSystem, "TurretTargetFinderSystem", 0x3774E26Fu, true),
    SYSTEM_RECORD_ROW(Marrowlance::TypeTargetFinderSystem, "TypeTargetFinderSystem", 0x1E993F49u, true),
    SYSTEM_RECORD_ROW(Marrowlance::UniqueShadowSystem, "UniqueShadowSystem", 0xEE64B707u, true),
    SYSTEM_RECORD_ROW(Marrowlance::WaveSystem, "WaveSystem", 0xFDD6FE6Du, true),
    SYSTEM_RECORD_ROW(Vant::HealthSystem, "HealthSystem", 0xFFD5F9EEu, true),
    SYSTEM_RECORD_ROW(Vant::HighlightSystem, "HighlightSystem", 0xF255B466u, true),
    SYSTEM_RECORD_ROW(Vant::MoveToTargetSystem, "MoveToTargetSystem", 0xFBF96BC1u, true),
    SYSTEM_RECORD_ROW(Vant::ObjectiveSystem, "ObjectiveSystem", 0xE45A37F9u, true),
    SYSTEM_RECORD_ROW(Vant::RibbonSystem, "RibbonSystem", 0x73522CC8u, true),
    SYSTEM_RECORD_ROW(Vant::RotateToTargetSystem, "RotateToTargetSystem", 0x0834309Bu, true),
    SYSTEM_RECORD_ROW(Vant::SimpleMoveToTargetSystem, "SimpleMoveToTargetSystem", 0x79B659CFu, true),
    SYSTEM_RECORD_ROW(Vant::SpawnerSystem, "SpawnerSystem", 0x0261D28Eu, true),
    SYSTEM_RECORD_ROW(Vant::StateMachineEmitterSystem, "StateMachineEmitterSystem", 0x32608EAEu, true),
    SYSTEM_RECORD_ROW(Vant::StateMachineTransitionSystem, "StateMachineTransitionSystem", 0x21807BE1u, true),
    SYSTEM_RECORD_ROW(Vant::TargetSystem, "TargetSystem", 0x81E1EA49u, true),
    SYSTEM_RECORD_ROW(Vant::TimerSystem, "TimerSystem", 0x20B7D44Bu, true),
    SYSTEM_RECORD_ROW(Vant::TreeSystem, "TreeSystem", 0xF824C1ACu, true),
    SYSTEM_RECORD_ROW(Vant::TriggerTargetFinderSystem, "TriggerTargetFinderSystem", 0x6A839243u, true),
    SYSTEM_RECORD_ROW(Vant::VegetationSystem, "VegetationSystem", 0x3C7395E4u, true),
    SYSTEM_RECORD_ROW(Vant::WaterSystem, "WaterSystem", 0x404CB4D1u, true),
    SYSTEM_RECORD_ROW(Vant::WindSystem, "WindSystem", 0x8CBF6986u, true),
    SYSTEM_RECORD_ROW(Marrowlance::AdaptiveMusicSystem, "AdaptiveMusicSystem", 0xB7976047u, false),
    SYSTEM_RECORD_ROW(Marrowlance::CraftingSystem, "CraftingSystem", 0xBAB3C27Eu, true),
    SYSTEM_RECORD_ROW(Marrowlance::DamageSystem, "DamageSystem", 0x6BB9C341u, false),
    SYSTEM_RECORD_ROW(Marrowlance::DestroySystem, "DestroySystem", 0x3C6FD99Cu, false),
    SYSTEM_RECORD_ROW(Marrowlance::EnergyLineSystem, "EnergyLineSystem", 0xAC969916u, true),
    SYSTEM_RECORD_ROW(Vant::FireSystem, "FireSystem", 0x8D2CCF78u, true),
    SYSTEM_RECORD_ROW(Marrowlance::ResourceVolumeSystem, "ResourceVolumeSystem", 0x534211FEu, false),
    SYSTEM_RECORD_ROW(Marrowlance::WorldEffectSystem, "WorldEffectSystem", 0xC761A457u, false),
};

constexpr std::uint32_t kSystemNameHash = 0x8F3184BCu;

// Storage of a record's size and alignment, as reflection's callers provide it.
struct RecordStorage {
    explicit RecordStorage(const Vant::Type& type)
        : alignment(type.GetAlignment()),
          bytes(::operator new(static_cast<std::size_t>(type.GetSize()), std::align_val_t(alignment))) {
        std::memset(bytes, 0xA5, static_cast<std::size_t>(type.GetSize()));
    }
    ~RecordStorage() { ::operator delete(bytes, std::align_val_t(alignment)); }
    RecordStorage(const RecordStorage&) = delete;
    RecordStorage& operator=(const RecordStorage&) = delete;

    std::size_t alignment;
    void* bytes;
};

TEST(SystemRecordTest, EveryRecordDescribesItsClassAsAnObjectWithoutFieldsOrBase) {
    Vant::TypeRegistry registry;
    for (const RecordRow& row : kSystemRecordRows) {
        SCOPED_TRACE(row.name);
        Vant::Type* type = row.record(registry);
        ASSERT_NE(type, nullptr);
        EXPECT_STREQ(type->GetName(), row.name);
        EXPECT_EQ(Vant::ToUint(type->GetHash()), row.hash);
        EXPECT_EQ(type->GetSize(), row.size);
        EXPECT_EQ(type->GetAlignment(), row.alignment);
        EXPECT_EQ(type->GetFlags(), Vant::TypeFlags::Composite | Vant::TypeFlags::SelfAware);
        EXPECT_EQ(type->GetTraits(),
                  Vant::TraitBits::HasVTable | (row.defaultConstructible ? Vant::TraitBits::DefaultConstructible : 0));
        EXPECT_EQ(type->GetBase(), nullptr);
        EXPECT_TRUE(type->GetFields().empty());
        EXPECT_EQ(type->GetAccessor(), nullptr);
        EXPECT_EQ(type->GetCustomSerializer(), nullptr);
        EXPECT_EQ(type->GetCompare(), &Vant::Type::CompareFields);
        EXPECT_FALSE(type->IsDerivedFrom(Vant::TypeHash(kSystemNameHash)));
        EXPECT_EQ(row.record(registry), type) << "a second lookup builds a second record";
    }
}

TEST(SystemRecordTest, DefaultInstancesAreBuiltInPlaceCountEqualAndAreDestroyedInPlace) {
    Vant::TypeRegistry registry;
    for (const RecordRow& row : kSystemRecordRows) {
        if (!row.defaultConstructible)
            continue;
        SCOPED_TRACE(row.name);
        const Vant::Type& type = *row.record(registry);
        RecordStorage a(type);
        RecordStorage b(type);
        type.Construct(a.bytes);
        type.Construct(b.bytes);
        EXPECT_EQ(Vant::ToUint(row.reportedHash(a.bytes)), row.hash);
        EXPECT_EQ(type.Compare(a.bytes, b.bytes), 0);
        type.Destroy(b.bytes);
        // The storage outlives the instance: a new one goes into the same bytes.
        type.Destroy(a.bytes);
        type.Construct(a.bytes);
        EXPECT_EQ(Vant::ToUint(row.reportedHash(a.bytes)), row.hash);
        type.Destroy(a.bytes);
    }
}

TEST(SystemRecordTest, GameplayStateSystemIsRecordedAsSystem) {
    // Without a record of the base, the class's own builder runs, under the base's name.
    Vant::TypeRegistry bare;
    Vant::Type* own = bare.GetType<Marrowlance::GameplayStateSystem>();
    EXPECT_STREQ(own->GetName(), "System");
    EXPECT_EQ(Vant::ToUint(own->GetHash()), kSystemNameHash);
    EXPECT_EQ(own->GetTraits(), Vant::TraitBits::HasVTable);
    EXPECT_EQ(own->GetFlags(), Vant::TypeFlags::Composite | Vant::TypeFlags::SelfAware);

    // With it, the lookup lands on the base's record and its operations.
    Vant::TypeRegistry registry;
    Vant::RegisterSystemType(registry);
    Vant::Type* base = registry.FindTypeByName("System");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(registry.GetType<Marrowlance::GameplayStateSystem>(), base);
    EXPECT_TRUE(base->HasTraits(Vant::TraitBits::DefaultConstructible));
}

TEST(SystemRecordTest, FieldsAddedAfterTheFirstLookupShowFromTheNextLookup) {
    Vant::TypeRegistry registry;
    Vant::Type* type = registry.GetType<Marrowlance::DroneSystem>();
    EXPECT_FALSE(type->HasFlags(Vant::TypeFlags::HasFields));
    type->AddField("probe", registry.GetType<int>(), 0);
    EXPECT_FALSE(type->HasFlags(Vant::TypeFlags::HasFields));
    EXPECT_EQ(registry.GetType<Marrowlance::DroneSystem>(), type);
    EXPECT_TRUE(type->HasFlags(Vant::TypeFlags::HasFields));
}

// Each ends the process through the abort; the log line goes to standard output, moved to the
// stream the death test reads.
void ConstructWithoutDefault() {
    ::dup2(2, 1);
    Vant::TypeRegistry registry;
    const Vant::Type* type = registry.GetType<Marrowlance::AmmoSystem>();
    RecordStorage storage(*type);
    type->Construct(storage.bytes);
}

void CopySystem() {
    ::dup2(2, 1);
    Vant::TypeRegistry registry;
    const Vant::Type* type = registry.GetType<Marrowlance::DroneSystem>();
    Marrowlance::DroneSystem source;
    RecordStorage storage(*type);
    type->CopyConstruct(storage.bytes, &source);
}

void MoveSystem() {
    ::dup2(2, 1);
    Vant::TypeRegistry registry;
    const Vant::Type* type = registry.GetType<Vant::TreeSystem>();
    Vant::TreeSystem source(7);
    RecordStorage storage(*type);
    type->MoveConstruct(storage.bytes, &source);
}

void ConstructGameplayStateSystemInABareRegistry() {
    ::dup2(2, 1);
    Vant::TypeRegistry registry;
    const Vant::Type* type = registry.GetType<Marrowlance::GameplayStateSystem>();
    RecordStorage storage(*type);
    type->Construct(storage.bytes);
}

void CopyGameplayStateSystemInABareRegistry() {
    ::dup2(2, 1);
    Vant::TypeRegistry registry;
    const Vant::Type* type = registry.GetType<Marrowlance::GameplayStateSystem>();
    Marrowlance::GameplayStateSystem source(nullptr, 0);
    RecordStorage storage(*type);
    type->CopyConstruct(storage.bytes, &source);
}

TEST(SystemRecordDeathTest, MissingOperationsEndTheProgramNamingTheClass) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ConstructWithoutDefault(), "VANT_ABORT\\( ERROR:  type: `AmmoSystem` is not DEFAULT constructible \\)"
                                            "(.|\n)*at vuz/vant/reflection/Type:150");
    EXPECT_DEATH(CopySystem(), "VANT_ABORT\\( ERROR:  type: `DroneSystem` is not COPY constructible \\)"
                               "(.|\n)*at vuz/vant/reflection/Type:122");
    EXPECT_DEATH(MoveSystem(), "VANT_ABORT\\( ERROR:  type: `TreeSystem` is not MOVE constructible \\)"
                               "(.|\n)*at vuz/vant/reflection/Type:137");
}

TEST(SystemRecordDeathTest, GameplayStateSystemReportsUnderSystem) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ConstructGameplayStateSystemInABareRegistry(),
                 "VANT_ABORT\\( ERROR:  type: `System` is not DEFAULT constructible \\)");
    EXPECT_DEATH(CopyGameplayStateSystemInABareRegistry(),
                 "VANT_ABORT\\( ERROR:  type: `System` is not COPY constructible \\)");
}

// A name past any inline buffer, so that copies and moves show whose buffer holds it.
const char kLongMissionName[] = "campaign/missions/mission_07_the_long_way_round_through_the_swamp";

Marrowlance::MapSaveHeader& HeaderIn(void* storage) { return *static_cast<Marrowlance::MapSaveHeader*>(storage); }

TEST(MapSaveHeaderTest, RecordListsTheMissionNameAndFourUserValues) {
    Vant::TypeRegistry registry;
    const Vant::Type* type = registry.GetType<Marrowlance::MapSaveHeader>();
    EXPECT_STREQ(type->GetName(), "MapSaveHeader");
    EXPECT_EQ(Vant::ToUint(type->GetHash()), 0xD7632061u);
    EXPECT_TRUE(type->HasFlags(Vant::TypeFlags::Composite | Vant::TypeFlags::HasFields));
    EXPECT_FALSE(type->HasFlags(Vant::TypeFlags::SelfAware));
    EXPECT_EQ(type->GetTraits(), Vant::TraitBits::DefaultConstructible);
    EXPECT_EQ(type->GetFields().size(), 5u);
    struct Expected {
        const char* field;
        const char* type;
        std::size_t offset;
    };
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    const Expected expected[] = {
        {"mission_name", "String", offsetof(Marrowlance::MapSaveHeader, mission_name)},
        {"user_data0", "uint64", offsetof(Marrowlance::MapSaveHeader, user_data0)},
        {"user_data1", "uint64", offsetof(Marrowlance::MapSaveHeader, user_data1)},
        {"user_data2", "uint64", offsetof(Marrowlance::MapSaveHeader, user_data2)},
        {"user_data3", "uint64", offsetof(Marrowlance::MapSaveHeader, user_data3)},
    };
#pragma GCC diagnostic pop
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.field);
        const Vant::Field* field = type->FindField(e.field);
        ASSERT_NE(field, nullptr);
        EXPECT_STREQ(field->GetType()->GetName(), e.type);
        EXPECT_EQ(field->GetOffset(), static_cast<std::int64_t>(e.offset));
    }
}

TEST(MapSaveHeaderTest, CopyThroughTheRecordKeepsTwoIndependentNames) {
    Vant::TypeRegistry registry;
    const Vant::Type& type = *registry.GetType<Marrowlance::MapSaveHeader>();
    RecordStorage source(type);
    RecordStorage copy(type);
    type.Construct(source.bytes);
    Marrowlance::MapSaveHeader& from = HeaderIn(source.bytes);
    EXPECT_TRUE(from.mission_name.empty());
    EXPECT_EQ(from.mission_name.GetAllocator(), Vant::GetAllocatorCore());
    EXPECT_EQ(from.user_data0 | from.user_data1 | from.user_data2 | from.user_data3, 0u);
    from.mission_name = Vant::UtfString(kLongMissionName);
    from.user_data0 = 1;
    from.user_data1 = 0xFFFFFFFFFFFFFFFFull;
    from.user_data2 = 3;
    from.user_data3 = 0x8000000000000000ull;

    type.CopyConstruct(copy.bytes, source.bytes);
    Marrowlance::MapSaveHeader& to = HeaderIn(copy.bytes);
    EXPECT_STREQ(to.mission_name.c_str(), kLongMissionName);
    EXPECT_NE(to.mission_name.data(), from.mission_name.data());
    from.mission_name = Vant::UtfString("other");
    EXPECT_STREQ(to.mission_name.c_str(), kLongMissionName);
    EXPECT_EQ(to.user_data0, 1u);
    EXPECT_EQ(to.user_data1, 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(to.user_data2, 3u);
    EXPECT_EQ(to.user_data3, 0x8000000000000000ull);
    type.Destroy(copy.bytes);
    type.Destroy(source.bytes);
}

TEST(MapSaveHeaderTest, MoveTakesTheNameAndLeavesTheSourceEmptyWithItsValues) {
    Vant::TypeRegistry registry;
    const Vant::Type& type = *registry.GetType<Marrowlance::MapSaveHeader>();
    for (const char* name : {kLongMissionName, "m1"}) {
        SCOPED_TRACE(name);
        RecordStorage source(type);
        RecordStorage moved(type);
        type.Construct(source.bytes);
        Marrowlance::MapSaveHeader& from = HeaderIn(source.bytes);
        from.mission_name = Vant::UtfString(name);
        from.user_data0 = 10;
        from.user_data3 = 40;
        const bool onHeap = std::strlen(name) > Vant::UtfString::kInlineCapacity;
        const char* buffer = from.mission_name.data();

        type.MoveConstruct(moved.bytes, source.bytes);
        Marrowlance::MapSaveHeader& to = HeaderIn(moved.bytes);
        EXPECT_STREQ(to.mission_name.c_str(), name);
        if (onHeap) {
            EXPECT_EQ(to.mission_name.data(), buffer) << "the buffer moves with the name";
        }
        EXPECT_EQ(to.mission_name.GetAllocator(), Vant::GetAllocatorCore());
        EXPECT_TRUE(from.mission_name.empty());
        EXPECT_EQ(from.mission_name.c_str()[0], '\0');
        EXPECT_EQ(from.user_data0, 10u);
        EXPECT_EQ(from.user_data3, 40u);
        EXPECT_EQ(to.user_data0, 10u);
        EXPECT_EQ(to.user_data3, 40u);
        type.Destroy(moved.bytes);
        type.Destroy(source.bytes);
    }
}

TEST(SystemLookupTest, AMissStillFilesTheRecordAndAHitFindsTheWorldsSystem) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::World world;
    EXPECT_EQ(world.GetSystem<Marrowlance::EggSystem>(), nullptr);
    Vant::Type* filed = registry.FindType(Vant::TypeHash(0x9AD3B247u));
    ASSERT_NE(filed, nullptr);
    EXPECT_STREQ(filed->GetName(), "EggSystem");
    const std::size_t count = registry.GetTypeCount();
    EXPECT_EQ(world.GetSystem<Marrowlance::EggSystem>(), nullptr);
    EXPECT_EQ(registry.GetTypeCount(), count);
    EXPECT_EQ(registry.FindType(Vant::TypeHash(0x9AD3B247u)), filed);

    world.CreateSystem<Marrowlance::DroneSystem>();
    Marrowlance::EggSystem* egg = world.CreateSystem<Marrowlance::EggSystem>();
    EXPECT_EQ(world.GetSystem<Marrowlance::EggSystem>(), egg);
}

TEST(SystemLookupTest, EachWorldAnswersWithItsOwnSystem) {
    Vant::World first;
    Vant::World second;
    Vant::World without;
    Vant::TreeSystem* firstTrees = first.CreateSystem<Vant::TreeSystem>(1u);
    Vant::TreeSystem* secondTrees = second.CreateSystem<Vant::TreeSystem>(2u);
    EXPECT_EQ(first.GetSystem<Vant::TreeSystem>(), firstTrees);
    EXPECT_EQ(second.GetSystem<Vant::TreeSystem>(), secondTrees);
    EXPECT_EQ(without.GetSystem<Vant::TreeSystem>(), nullptr);
}

TEST(SystemLookupTest, GameplayStateSystemIsFoundUnderSystem) {
    Vant::World world;
    world.CreateSystem<Marrowlance::WaveSystem>();
    Marrowlance::GameplayStateSystem* state = world.CreateSystem<Marrowlance::GameplayStateSystem>(nullptr, 1);
    EXPECT_EQ(world.GetSystem<Marrowlance::GameplayStateSystem>(), state);
    const Vant::Type* type = Vant::TypeRegistry::GetInstance()->GetType<Marrowlance::GameplayStateSystem>();
    EXPECT_STREQ(type->GetName(), "System");
}

constexpr int kLookupThreads = 8;

TEST(SystemLookupRaceTest, ThreadsFilingTheSameRecordsAtOnceAllGetTheOneFiledRecord) {
    Vant::TypeRegistry registry;
    const std::size_t before = registry.GetTypeCount();
    constexpr std::size_t kRows = std::size(kSystemRecordRows);
    std::vector<std::vector<Vant::Type*>> seen(kLookupThreads, std::vector<Vant::Type*>(kRows));
    std::latch start(kLookupThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kLookupThreads; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            // Half the threads walk the table backwards, so that first lookups meet from both ends.
            for (std::size_t i = 0; i < kRows; ++i) {
                const std::size_t row = t % 2 ? kRows - 1 - i : i;
                seen[t][row] = kSystemRecordRows[row].record(registry);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(registry.GetTypeCount(), before + kRows);
    for (std::size_t row = 0; row < kRows; ++row) {
        SCOPED_TRACE(kSystemRecordRows[row].name);
        Vant::Type* filed = registry.FindType(Vant::TypeHash(kSystemRecordRows[row].hash));
        ASSERT_NE(filed, nullptr);
        for (int t = 0; t < kLookupThreads; ++t)
            EXPECT_EQ(seen[t][row], filed);
    }
}

// Looked up by no other test, so its first lookup in the process registry happens here.
class LookupRaceProbeSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(LookupRaceProbeSystem)
};

TEST(SystemLookupRaceTest, ThreadsMakingTheFirstLookupInAWorldAtOnceFindTheSameSystem) {
    Vant::World world;
    world.CreateSystem<Marrowlance::FxSystem>();
    LookupRaceProbeSystem* probe = world.CreateSystem<LookupRaceProbeSystem>();
    std::vector<LookupRaceProbeSystem*> found(kLookupThreads);
    std::latch start(kLookupThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kLookupThreads; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            found[t] = world.GetSystem<LookupRaceProbeSystem>();
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kLookupThreads; ++t)
        EXPECT_EQ(found[t], probe);
    const Vant::Type* filed = Vant::TypeRegistry::GetInstance()->FindTypeByName("LookupRaceProbeSystem");
    ASSERT_NE(filed, nullptr);
    EXPECT_EQ(Vant::TypeRegistry::GetInstance()->GetType<LookupRaceProbeSystem>(), filed);
}

} // namespace SystemRecordsTest
