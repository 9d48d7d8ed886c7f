#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/vant/entity/StorageGroupRemovalSystem.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "engine/vant/entity/affector/AffectorSystem.h"
#include "engine/vant/entity/blueprint/BlueprintReloadSystem.h"
#include "engine/vant/entity/camera/CameraUpdateSystem.h"
#include "engine/vant/entity/debug/DebugSystem.h"
#include "engine/vant/entity/decal/DecalSystem.h"
#include "engine/vant/entity/effect/DissolveSystem.h"
#include "engine/vant/entity/physics/CharacterControllerSystem.h"
#include "engine/vant/entity/physics/VibrateSystem.h"
#include "engine/vant/entity/shockwave/ShockWaveSystem.h"
#include "engine/vant/entity/sound/IsAudibleSystem.h"
#include "engine/vant/entity/sound/SoundSystem.h"
#include "engine/vant/entity/team/TeamSystem.h"
#include "engine/vant/entity/timewarp/TimeWarpSystem.h"
#include "engine/vant/entity/transform/SkeletonSystem.h"
#include "engine/vant/entity/trigger/TriggerSystem.h"
#include "engine/vant/entity/visibility/IsVisibleSystem.h"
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
#include "gameplay/vant/entity/terrain/TerrainGridSystem.h"
#include "gameplay/vant/entity/timeofday/TimeOfDaySystem.h"
#include "gameplay/vant/entity/tree/TreeSystem.h"
#include "gameplay/vant/entity/tree/VegetationSystem.h"
#include "gameplay/vant/entity/water/WaterSystem.h"
#include "gameplay/vant/entity/wind/WindSystem.h"
#include "marrowlance/entity/active/IsActiveSystem.h"
#include "marrowlance/entity/active/StealthSystem.h"
#include "marrowlance/entity/announcement/AnnouncementSystem.h"
#include "marrowlance/entity/buildmode/ActionListenerSystem.h"
#include "marrowlance/entity/buildmode/BuildModeSystem.h"
#include "marrowlance/entity/buildmode/BuildingSystem.h"
#include "marrowlance/entity/buildmode/DisplayRadiusSystem.h"
#include "marrowlance/entity/buildmode/GridMarkerSystem.h"
#include "marrowlance/entity/buildmode/GridRenderableSystem.h"
#include "marrowlance/entity/campaign/CampaignFlowSystem.h"
#include "marrowlance/entity/campaign/CampaignStatsSystem.h"
#include "marrowlance/entity/campaign/PauseSystem.h"
#include "marrowlance/entity/campaign/PersistentCampaignSystem.h"
#include "marrowlance/entity/campaign/SaveSystem.h"
#include "marrowlance/entity/crafting/CraftingSystem.h"
#include "marrowlance/entity/destruction/ComponentHiderSystem.h"
#include "marrowlance/entity/destruction/DestroySystem.h"
#include "marrowlance/entity/destruction/DestructionLevelSystem.h"
#include "marrowlance/entity/discoverable/DiscoverableSystem.h"
#include "marrowlance/entity/discoverable/InteractiveSystem.h"
#include "marrowlance/entity/fogofwar/FogOfWarSystem.h"
#include "marrowlance/entity/gameplay/FrameSyncPointSystems.h"
#include "marrowlance/entity/gameplay/GameplayStateSystem.h"
#include "marrowlance/entity/health/HealthBarSystem.h"
#include "marrowlance/entity/hud/GuiTimerSystem.h"
#include "marrowlance/entity/hud/HudSystem.h"
#include "marrowlance/entity/inventory/EntityModSystem.h"
#include "marrowlance/entity/inventory/EquipmentSystem.h"
#include "marrowlance/entity/inventory/InventorySystem.h"
#include "marrowlance/entity/lamp/LampSystem.h"
#include "marrowlance/entity/loot/LootContainerSystem.h"
#include "marrowlance/entity/loot/LootSystem.h"
#include "marrowlance/entity/loot/UniqueShadowSystem.h"
#include "marrowlance/entity/minimap/MinimapSystem.h"
#include "marrowlance/entity/mission/MissionSystem.h"
#include "marrowlance/entity/permission/PermissionSystem.h"
#include "marrowlance/entity/player/MechSystem.h"
#include "marrowlance/entity/player/MovementDataSystem.h"
#include "marrowlance/entity/player/MovementDatabaseUpdateSystem.h"
#include "marrowlance/entity/player/PlanetSystem.h"
#include "marrowlance/entity/player/PlayerCheatSystem.h"
#include "marrowlance/entity/player/PlayerSpawnSystem.h"
#include "marrowlance/entity/research/ResearchSystem.h"
#include "marrowlance/entity/resource/EnergyLineSystem.h"
#include "marrowlance/entity/resource/ResourceSystem.h"
#include "marrowlance/entity/resource/volume/ResourceVolumeSystem.h"
#include "marrowlance/entity/sound/AdaptiveMusicSystem.h"
#include "marrowlance/entity/tamskpoint/TamskPointSystem.h"
#include "marrowlance/entity/terrain/TerrainAffectorSystem.h"
#include "marrowlance/entity/turret/ChargeTargetCheckerSystem.h"
#include "marrowlance/entity/turret/ChargeTargetFinderSystem.h"
#include "marrowlance/entity/turret/CheckTargetDistanceSystem.h"
#include "marrowlance/entity/turret/DashTargetFinderSystem.h"
#include "marrowlance/entity/turret/PlayerTargetFinderSystem.h"
#include "marrowlance/entity/turret/RotateTargetCheckerSystem.h"
#include "marrowlance/entity/turret/SelectableSystem.h"
#include "marrowlance/entity/turret/TargetFinderSystem.h"
#include "marrowlance/entity/turret/TowerSystem.h"
#include "marrowlance/entity/turret/TurretSystem.h"
#include "marrowlance/entity/turret/TurretTargetFinderSystem.h"
#include "marrowlance/entity/turret/TypeTargetFinderSystem.h"
#include "marrowlance/entity/units/AIInfluenceMapSystem.h"
#include "marrowlance/entity/units/AIUnitsSystem.h"
#include "marrowlance/entity/units/AIWaveMovementSystem.h"
#include "marrowlance/entity/units/AttackTargetSystem.h"
#include "marrowlance/entity/units/CanoptrixSystem.h"
#include "marrowlance/entity/units/DroneSystem.h"
#include "marrowlance/entity/units/EggSystem.h"
#include "marrowlance/entity/units/IsAliveCheckerSystem.h"
#include "marrowlance/entity/units/NeutralUnitSystem.h"
#include "marrowlance/entity/units/ResurrectUnitSystem.h"
#include "marrowlance/entity/units/StunSystem.h"
#include "marrowlance/entity/units/SwarmUnitControllerSystem.h"
#include "marrowlance/entity/units/WaveSystem.h"
#include "marrowlance/entity/units/spawner/UnitsSpawnerSystem.h"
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
#include "vuz/vant/math/Aabb.h"

namespace SystemCatalogueTest {

struct CatalogueFixture {
    Vant::World world;
    Vant::Math::Aabb bounds;
    std::uint64_t seed = 0x5EEDu;
    Vant::UtfString missionName{"mission_01"};
};

struct CatalogueRow {
    const char* name;      // what the class answers and is listed under
    std::uint32_t hash;    // FNV-1a of the name, worked out independently of the engine
    const char* directory; // where the class lives
    Vant::System* (*create)(CatalogueFixture&);
};

// Every game system class, where it lives and how the world set-up makes it. The classes are
// skeletons until their owners build them; an owner keeps the class's row when it does.
const CatalogueRow kCatalogueRows[] = {
    {"StorageGroupRemovalSystem", 0xB4F391A2u, "engine/vant/entity",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::StorageGroupRemovalSystem>(); }},
    {"AffectorSystem", 0x7AE7839Cu, "engine/vant/entity/affector",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::AffectorSystem>(); }},
    {"BlueprintReloadSystem", 0xFA315DDCu, "engine/vant/entity/blueprint",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::BlueprintReloadSystem>(); }},
    {"CameraUpdateSystem", 0x217E9996u, "engine/vant/entity/camera",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::CameraUpdateSystem>(); }},
    {"DebugSystem", 0x1A3BFB19u, "engine/vant/entity/debug",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::DebugSystem>(); }},
    {"DecalSystem", 0x18A878CFu, "engine/vant/entity/decal",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::DecalSystem>(nullptr, f.bounds); }},
    {"DissolveSystem", 0x09B20E93u, "engine/vant/entity/effect",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::DissolveSystem>(); }},
    {"CharacterControllerSystem", 0x3F0E8EB9u, "engine/vant/entity/physics",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::CharacterControllerSystem>(); }},
    {"VibrateSystem", 0xCD64B93Du, "engine/vant/entity/physics",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::VibrateSystem>(); }},
    {"ShockWaveSystem", 0xBCD30759u, "engine/vant/entity/shockwave",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::ShockWaveSystem>(); }},
    {"IsAudibleSystem", 0x34987BFCu, "engine/vant/entity/sound",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::IsAudibleSystem>(f.bounds); }},
    {"SoundSystem", 0x146B13ADu, "engine/vant/entity/sound",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::SoundSystem>(f.bounds); }},
    {"TeamSystem", 0xB86F7905u, "engine/vant/entity/team",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::TeamSystem>(); }},
    {"TimeWarpSystem", 0x8B5F8F73u, "engine/vant/entity/timewarp",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::TimeWarpSystem>(); }},
    {"SkeletonSystem", 0x10056C0Fu, "engine/vant/entity/transform",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::SkeletonSystem>(); }},
    {"TriggerSystem", 0x418DC20Au, "engine/vant/entity/trigger",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::TriggerSystem>(); }},
    {"IsVisibleSystem", 0xF60B0BD0u, "engine/vant/entity/visibility",
     [](CatalogueFixture& f) -> Vant::System* {
         return f.world.CreateSystem<Vant::IsVisibleSystem>(f.world.FindSystem("octree"));
     }},
    {"HealthSystem", 0xFFD5F9EEu, "gameplay/vant/entity/component",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::HealthSystem>(); }},
    {"HighlightSystem", 0xF255B466u, "gameplay/vant/entity/component",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::HighlightSystem>(); }},
    {"TimerSystem", 0x20B7D44Bu, "gameplay/vant/entity/component",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::TimerSystem>(); }},
    {"FireSystem", 0x8D2CCF78u, "gameplay/vant/entity/database",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::FireSystem>(); }},
    {"MoveToTargetSystem", 0xFBF96BC1u, "gameplay/vant/entity/objective",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::MoveToTargetSystem>(); }},
    {"ObjectiveSystem", 0xE45A37F9u, "gameplay/vant/entity/objective",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::ObjectiveSystem>(); }},
    {"RibbonSystem", 0x73522CC8u, "gameplay/vant/entity/objective",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::RibbonSystem>(); }},
    {"RotateToTargetSystem", 0x0834309Bu, "gameplay/vant/entity/objective",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::RotateToTargetSystem>(); }},
    {"SimpleMoveToTargetSystem", 0x79B659CFu, "gameplay/vant/entity/objective",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::SimpleMoveToTargetSystem>(); }},
    {"TargetSystem", 0x81E1EA49u, "gameplay/vant/entity/objective",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::TargetSystem>(); }},
    {"TriggerTargetFinderSystem", 0x6A839243u, "gameplay/vant/entity/objective",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::TriggerTargetFinderSystem>(); }},
    {"SpawnerSystem", 0x0261D28Eu, "gameplay/vant/entity/state",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::SpawnerSystem>(); }},
    {"StateMachineEmitterSystem", 0x32608EAEu, "gameplay/vant/entity/state",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::StateMachineEmitterSystem>(); }},
    {"StateMachineTransitionSystem", 0x21807BE1u, "gameplay/vant/entity/state",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::StateMachineTransitionSystem>(); }},
    {"TerrainGridSystem", 0x5D97FD97u, "gameplay/vant/entity/terrain",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::TerrainGridSystem>(f.bounds); }},
    {"TimeOfDaySystem", 0xBEDEC664u, "gameplay/vant/entity/timeofday",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::TimeOfDaySystem>(0, false); }},
    {"TreeSystem", 0xF824C1ACu, "gameplay/vant/entity/tree",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::TreeSystem>(f.seed); }},
    {"VegetationSystem", 0x3C7395E4u, "gameplay/vant/entity/tree",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::VegetationSystem>(); }},
    {"WaterSystem", 0x404CB4D1u, "gameplay/vant/entity/water",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::WaterSystem>(); }},
    {"WindSystem", 0x8CBF6986u, "gameplay/vant/entity/wind",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Vant::WindSystem>(); }},
    {"IsActiveSystem", 0x1E15317Eu, "marrowlance/entity/active",
     [](CatalogueFixture& f) -> Vant::System* {
         return f.world.CreateSystem<Marrowlance::IsActiveSystem>(nullptr, nullptr, f.bounds);
     }},
    {"StealthSystem", 0x2C2C20F5u, "marrowlance/entity/active",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::StealthSystem>(); }},
    {"AnnouncementSystem", 0xD0A35AC3u, "marrowlance/entity/announcement",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::AnnouncementSystem>(); }},
    {"ActionListenerSystem", 0xDF66B64Eu, "marrowlance/entity/buildmode",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::ActionListenerSystem>(); }},
    {"BuildModeSystem", 0x3F5E8A45u, "marrowlance/entity/buildmode",
     [](CatalogueFixture& f) -> Vant::System* {
         return f.world.CreateSystem<Marrowlance::BuildModeSystem>(nullptr, nullptr);
     }},
    {"BuildingSystem", 0x10678E8Cu, "marrowlance/entity/buildmode",
     [](CatalogueFixture& f) -> Vant::System* {
         return f.world.CreateSystem<Marrowlance::BuildingSystem>(nullptr, nullptr, nullptr);
     }},
    {"DisplayRadiusSystem", 0xE5CA228Au, "marrowlance/entity/buildmode",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::DisplayRadiusSystem>(); }},
    {"GridMarkerSystem", 0x41223D7Au, "marrowlance/entity/buildmode",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::GridMarkerSystem>(nullptr); }},
    {"GridRenderableSystem", 0x8D32EFF8u, "marrowlance/entity/buildmode",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::GridRenderableSystem>(nullptr); }},
    {"CampaignFlowSystem", 0xDE8E796Eu, "marrowlance/entity/campaign",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::CampaignFlowSystem>(nullptr); }},
    {"CampaignStatsSystem", 0x0B46054Fu, "marrowlance/entity/campaign",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::CampaignStatsSystem>(); }},
    {"PauseSystem", 0x0E9DADA4u, "marrowlance/entity/campaign",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::PauseSystem>(nullptr); }},
    {"PersistentCampaignSystem", 0xE9D56593u, "marrowlance/entity/campaign",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::PersistentCampaignSystem>(f.missionName); }},
    {"SaveSystem", 0x521BF649u, "marrowlance/entity/campaign",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::SaveSystem>(nullptr); }},
    {"CraftingSystem", 0xBAB3C27Eu, "marrowlance/entity/crafting",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::CraftingSystem>(); }},
    {"ComponentHiderSystem", 0xD20FA5B7u, "marrowlance/entity/destruction",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::ComponentHiderSystem>(); }},
    {"DestroySystem", 0x3C6FD99Cu, "marrowlance/entity/destruction",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::DestroySystem>(f.seed); }},
    {"DestructionLevelSystem", 0x308FB83Au, "marrowlance/entity/destruction",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::DestructionLevelSystem>(); }},
    {"DiscoverableSystem", 0x055E4B4Bu, "marrowlance/entity/discoverable",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::DiscoverableSystem>(f.seed, false); }},
    {"InteractiveSystem", 0x53B7D5D2u, "marrowlance/entity/discoverable",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::InteractiveSystem>(); }},
    {"FogOfWarSystem", 0x17AAFD49u, "marrowlance/entity/fogofwar",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::FogOfWarSystem>(f.bounds); }},
    {"System", 0x8F3184BCu, "marrowlance/entity/gameplay",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::GameplayStateSystem>(nullptr, 0); }},
    {"StartFrameSyncPointSystem", 0xF145319Eu, "marrowlance/entity/gameplay",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::StartFrameSyncPointSystem>(); }},
    {"MiddleFrameSyncPointSystem", 0x8529BB45u, "marrowlance/entity/gameplay",
     [](CatalogueFixture& f) -> Vant::System* {
         return f.world.CreateSystem<Marrowlance::MiddleFrameSyncPointSystem>();
     }},
    {"EndFrameSyncPointSystem", 0x5B659DCBu, "marrowlance/entity/gameplay",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::EndFrameSyncPointSystem>(); }},
    {"HealthBarSystem", 0x14AEDF71u, "marrowlance/entity/health",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::HealthBarSystem>(nullptr, nullptr); }},
    {"GuiTimerSystem", 0x078050B0u, "marrowlance/entity/hud",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::GuiTimerSystem>(); }},
    {"HudSystem", 0xD7826147u, "marrowlance/entity/hud",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::HudSystem>(nullptr, nullptr); }},
    {"EntityModSystem", 0x41D70D5Fu, "marrowlance/entity/inventory",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::EntityModSystem>(); }},
    {"EquipmentSystem", 0xFA377736u, "marrowlance/entity/inventory",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::EquipmentSystem>(); }},
    {"InventorySystem", 0xA54FE15Eu, "marrowlance/entity/inventory",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::InventorySystem>(nullptr); }},
    {"LampSystem", 0x83D6D3E2u, "marrowlance/entity/lamp",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::LampSystem>(); }},
    {"LootContainerSystem", 0x67D18C0Bu, "marrowlance/entity/loot",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::LootContainerSystem>(f.seed); }},
    {"LootSystem", 0xD49B5076u, "marrowlance/entity/loot",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::LootSystem>(f.seed); }},
    {"UniqueShadowSystem", 0xEE64B707u, "marrowlance/entity/loot",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::UniqueShadowSystem>(); }},
    {"MinimapSystem", 0xC0312C5Du, "marrowlance/entity/minimap",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::MinimapSystem>(nullptr); }},
    {"MissionSystem", 0x2B6C5C98u, "marrowlance/entity/mission",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::MissionSystem>(); }},
    {"PermissionSystem", 0x7C8ECB6Bu, "marrowlance/entity/permission",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::PermissionSystem>(); }},
    {"MechSystem", 0x29C84D25u, "marrowlance/entity/player",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::MechSystem>(nullptr, nullptr, f.seed); }},
    {"MovementDataSystem", 0xD1570461u, "marrowlance/entity/player",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::MovementDataSystem>(); }},
    {"MovementDatabaseUpdateSystem", 0x8E43720Du, "marrowlance/entity/player",
     [](CatalogueFixture& f) -> Vant::System* {
         return f.world.CreateSystem<Marrowlance::MovementDatabaseUpdateSystem>();
     }},
    {"PlanetSystem", 0x572D11BAu, "marrowlance/entity/player",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::PlanetSystem>(); }},
    {"PlayerCheatSystem", 0x74B6BDC6u, "marrowlance/entity/player",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::PlayerCheatSystem>(); }},
    {"PlayerSpawnSystem", 0x980A0C2Eu, "marrowlance/entity/player",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::PlayerSpawnSystem>(f.seed); }},
    {"ResearchSystem", 0x2B72A9C5u, "marrowlance/entity/research",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::ResearchSystem>(); }},
    {"EnergyLineSystem", 0xAC969916u, "marrowlance/entity/resource",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::EnergyLineSystem>(); }},
    {"ResourceSystem", 0xD283E30Cu, "marrowlance/entity/resource",
     [](CatalogueFixture& f) -> Vant::
                                 System* {
                                     return f.world.CreateSystem<Marrowlance::ResourceSystem>(nullptr, nullptr, nullptr,
                                                                                              nullptr);
                                 }},
    {"ResourceVolumeSystem", 0x534211FEu, "marrowlance/entity/resource/volume",
     [](CatalogueFixture& f) -> Vant::System* {
         return f.world.CreateSystem<Marrowlance::ResourceVolumeSystem>(nullptr, f.seed);
     }},
    {"AdaptiveMusicSystem", 0xB7976047u, "marrowlance/entity/sound",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::AdaptiveMusicSystem>(nullptr); }},
    {"TamskPointSystem", 0xEC8BB32Eu, "marrowlance/entity/tamskpoint",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::TamskPointSystem>(); }},
    {"TerrainAffectorSystem", 0xF4FB9BEFu, "marrowlance/entity/terrain",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::TerrainAffectorSystem>(nullptr, nullptr); }},
    {"ChargeTargetCheckerSystem", 0x11BB6142u, "marrowlance/entity/turret",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::ChargeTargetCheckerSystem>(); }},
    {"ChargeTargetFinderSystem", 0x1A5CFDC5u, "marrowlance/entity/turret",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::ChargeTargetFinderSystem>(); }},
    {"CheckTargetDistanceSystem", 0x136E13F0u, "marrowlance/entity/turret",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::CheckTargetDistanceSystem>(); }},
    {"DashTargetFinderSystem", 0xCA7E22D1u, "marrowlance/entity/turret",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::DashTargetFinderSystem>(); }},
    {"PlayerTargetFinderSystem", 0x9AB4F3A0u, "marrowlance/entity/turret",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::PlayerTargetFinderSystem>(); }},
    {"RotateTargetCheckerSystem", 0x168145CFu, "marrowlance/entity/turret",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::RotateTargetCheckerSystem>(); }},
    {"SelectableSystem", 0xDC23BA64u, "marrowlance/entity/turret",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::SelectableSystem>(); }},
    {"TargetFinderSystem", 0x4D0CA541u, "marrowlance/entity/turret",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::TargetFinderSystem>(f.bounds, 0); }},
    {"TowerSystem", 0x5394258Bu, "marrowlance/entity/turret",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::TowerSystem>(); }},
    {"TurretSystem", 0x86483D76u, "marrowlance/entity/turret",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::TurretSystem>(nullptr); }},
    {"TurretTargetFinderSystem", 0x3774E26Fu, "marrowlance/entity/turret",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::TurretTargetFinderSystem>(); }},
    {"TypeTargetFinderSystem", 0x1E993F49u, "marrowlance/entity/turret",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::TypeTargetFinderSystem>(); }},
    {"AIInfluenceMapSystem", 0x572D5C99u, "marrowlance/entity/units",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::AIInfluenceMapSystem>(); }},
    {"AIUnitsSystem", 0x8D706093u, "marrowlance/entity/units",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::AIUnitsSystem>(); }},
    {"AIWaveMovementSystem", 0x52655906u, "marrowlance/entity/units",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::AIWaveMovementSystem>(); }},
    {"AttackTargetSystem", 0xFCE0FB81u, "marrowlance/entity/units",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::AttackTargetSystem>(); }},
    {"CanoptrixSystem", 0x7A869FC0u, "marrowlance/entity/units",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::CanoptrixSystem>(); }},
    {"DroneSystem", 0x46879370u, "marrowlance/entity/units",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::DroneSystem>(); }},
    {"EggSystem", 0x9AD3B247u, "marrowlance/entity/units",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::EggSystem>(); }},
    {"IsAliveCheckerSystem", 0x76F6B040u, "marrowlance/entity/units",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::IsAliveCheckerSystem>(); }},
    {"NeutralUnitSystem", 0xB5B96667u, "marrowlance/entity/units",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::NeutralUnitSystem>(); }},
    {"ResurrectUnitSystem", 0x7344343Fu, "marrowlance/entity/units",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::ResurrectUnitSystem>(); }},
    {"StunSystem", 0xE21E6E40u, "marrowlance/entity/units",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::StunSystem>(); }},
    {"SwarmUnitControllerSystem", 0x0E9DFAE8u, "marrowlance/entity/units",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::SwarmUnitControllerSystem>(f.seed); }},
    {"WaveSystem", 0xFDD6FE6Du, "marrowlance/entity/units",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::WaveSystem>(); }},
    {"UnitsSpawnerSystem", 0x6B6AB651u, "marrowlance/entity/units/spawner",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::UnitsSpawnerSystem>(f.seed); }},
    {"AmmoSystem", 0x57A8AC4Eu, "marrowlance/entity/weapon",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::AmmoSystem>(nullptr, nullptr, nullptr, f.seed); }},
    {"BeamWeaponSystem", 0x31775A43u, "marrowlance/entity/weapon",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::BeamWeaponSystem>(); }},
    {"BurstWeaponSystem", 0xC05F20D4u, "marrowlance/entity/weapon",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::BurstWeaponSystem>(); }},
    {"DamageSystem", 0x6BB9C341u, "marrowlance/entity/weapon",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::DamageSystem>(nullptr, nullptr, f.seed); }},
    {"DamageTriggerSystem", 0xFE366F95u, "marrowlance/entity/weapon",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::DamageTriggerSystem>(); }},
    {"FxSystem", 0x5A5C93FAu, "marrowlance/entity/weapon",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::FxSystem>(); }},
    {"MeleeWeaponSystem", 0x7B9337B2u, "marrowlance/entity/weapon",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::MeleeWeaponSystem>(); }},
    {"ShieldSystem", 0x916B8E31u, "marrowlance/entity/weapon",
     [](CatalogueFixture& f) -> Vant::System* { return f.world.CreateSystem<Marrowlance::ShieldSystem>(); }},
    {"TornadoSystem", 0x6B530BF3u, "marrowlance/entity/weather",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::TornadoSystem>(nullptr, f.seed); }},
    {"WorldEffectSystem", 0xC761A457u, "marrowlance/entity/weather",
     [](CatalogueFixture& f)
         -> Vant::System* { return f.world.CreateSystem<Marrowlance::WorldEffectSystem>(nullptr, f.seed); }},
};

TEST(SystemCatalogue, EveryClassIsListedUnderItsOwnNameAndTheHashOfThatName) {
    CatalogueFixture fixture;
    std::size_t index = 0;
    for (const CatalogueRow& row : kCatalogueRows) {
        SCOPED_TRACE(std::string(row.directory) + " " + row.name);
        Vant::System* system = row.create(fixture);
        ASSERT_NE(system, nullptr);
        EXPECT_STREQ(system->GetTypeName(), row.name);
        EXPECT_EQ(static_cast<std::uint32_t>(system->GetTypeHash()), row.hash);
        const auto& entries = fixture.world.GetSystems();
        ASSERT_EQ(entries.size(), index + 1);
        EXPECT_EQ(std::string_view(entries[index].name.data(), entries[index].name.size()), row.name);
        EXPECT_EQ(static_cast<std::uint32_t>(entries[index].typeHash), row.hash);
        EXPECT_EQ(entries[index].system.get(), system);
        EXPECT_EQ(system->GetWorld(), &fixture.world);
        ++index;
    }
}

TEST(SystemCatalogue, TheGameplayStateSystemKeepsItsBaseIdentity) {
    CatalogueFixture fixture;
    auto* state = fixture.world.CreateSystem<Marrowlance::GameplayStateSystem>(nullptr, 2);
    EXPECT_STREQ(Vant::GetStaticTypeName<Marrowlance::GameplayStateSystem>(), "System");
    EXPECT_EQ(static_cast<std::uint32_t>(Vant::TypeHashOf<Marrowlance::GameplayStateSystem>()), 0x8F3184BCu);
    EXPECT_EQ(fixture.world.FindSystem("GameplayStateSystem"), nullptr);
    EXPECT_EQ(fixture.world.FindSystem("System"), state);
    EXPECT_EQ(fixture.world.GetSystem(Vant::TypeHash(0x8F3184BCu)), state);
    EXPECT_EQ(state->GetSlot(), 2);
}

} // namespace SystemCatalogueTest
