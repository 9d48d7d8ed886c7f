#pragma once

#include <cstddef>
#include <string_view>

#include "vuz/vant/reflection/TypeName.h"

namespace Vant {
class System;
class World;
class WorldExecutor;
} // namespace Vant

namespace Marrowlance {

// The worlds whose executors schedule the class.
enum class ScheduledWorld : unsigned char { Gameplay, Inventory };

// How one system class is put on a world's executor: chained after whatever was added just before
// it (no dependency), or hung off the task of one other system of the same world; optionally its
// deferred entity commands then go into a buffer that the world's EndFrameSyncPointSystem plays back.
struct ScheduledSystemRow {
    const char* system;
    // Null for the chained form.
    const char* dependency;
    bool endFrameBuffer;
    ScheduledWorld world;
};

namespace ScheduleRows {

constexpr ScheduledWorld kGameplay = ScheduledWorld::Gameplay;
constexpr ScheduledWorld kInventory = ScheduledWorld::Inventory;

// Every class scheduled this way, by plain class name; the other tasks of the executors are the
// set-up's own.
inline constexpr ScheduledSystemRow kRows[] = {
    // Hung off another system's task.
    {"ActionListenerSystem", "StartFrameSyncPointSystem", true, kGameplay},
    {"AnnouncementSystem", "MiddleFrameSyncPointSystem", true, kGameplay},
    {"BlueprintReloadSystem", "StartFrameSyncPointSystem", false, kGameplay},
    {"CharacterControllerSystem", "MiddleFrameSyncPointSystem", false, kGameplay},
    {"DebugSystem", "StartFrameSyncPointSystem", false, kGameplay},
    {"DestructionLevelSystem", "MiddleFrameSyncPointSystem", false, kGameplay},
    {"DisplayRadiusSystem", "GuiSystem", true, kGameplay},
    {"EquipmentSystem", "MechSystem", false, kGameplay},
    {"FxSystem", "MiddleFrameSyncPointSystem", true, kGameplay},
    {"GridRenderableSystem", "MiddleFrameSyncPointSystem", true, kGameplay},
    {"GuiTimerSystem", "GuiSystem", true, kGameplay},
    {"HighlightSystem", "HealthSystem", false, kGameplay},
    {"InteractiveSystem", "ResourceVolumeSystem", false, kGameplay},
    {"IsActiveSystem", "FogOfWarSystem", false, kGameplay},
    {"LootContainerSystem", "MiddleFrameSyncPointSystem", false, kGameplay},
    {"LootSystem", "MechSystem", false, kGameplay},
    {"MovementDataSystem", "MiddleFrameSyncPointSystem", false, kGameplay},
    {"MovementDatabaseUpdateSystem", "MiddleFrameSyncPointSystem", false, kGameplay},
    {"PersistentCampaignSystem", "ResourceSystem", false, kGameplay},
    {"PlayerCheatSystem", "StartFrameSyncPointSystem", true, kGameplay},
    {"PlayerSpawnSystem", "StartFrameSyncPointSystem", true, kGameplay},
    {"SelectableSystem", "MechSystem", false, kGameplay},
    {"ShieldSystem", "DamageSystem", true, kGameplay},
    {"SpawnerSystem", "StartFrameSyncPointSystem", true, kGameplay},
    {"StealthSystem", "MiddleFrameSyncPointSystem", false, kGameplay},
    {"StunSystem", "MiddleFrameSyncPointSystem", true, kGameplay},
    {"TerrainAffectorSystem", "TerrainGridSystem", true, kGameplay},
    {"TriggerSystem", "MiddleFrameSyncPointSystem", true, kGameplay},
    {"WaterSystem", "MiddleFrameSyncPointSystem", false, kGameplay},
    {"WaveSystem", "StartFrameSyncPointSystem", true, kGameplay},
    {"WindSystem", "MiddleFrameSyncPointSystem", false, kGameplay},
    // Chained.
    {"AIInfluenceMapSystem", nullptr, false, kGameplay},
    {"AIUnitsSystem", nullptr, false, kGameplay},
    {"AIWaveMovementSystem", nullptr, false, kGameplay},
    {"AmmoSystem", nullptr, false, kGameplay},
    {"AttackTargetSystem", nullptr, false, kGameplay},
    {"BeamWeaponSystem", nullptr, false, kGameplay},
    {"BezierMovementSystem", nullptr, false, kGameplay},
    {"BurstWeaponSystem", nullptr, false, kGameplay},
    {"CampaignFlowSystem", nullptr, false, kGameplay},
    {"CampaignStatsSystem", nullptr, false, kGameplay},
    {"CanoptrixSystem", nullptr, false, kGameplay},
    {"ChargeTargetCheckerSystem", nullptr, false, kGameplay},
    {"ChargeTargetFinderSystem", nullptr, false, kGameplay},
    {"CheckTargetDistanceSystem", nullptr, false, kGameplay},
    {"ComponentHiderSystem", nullptr, false, kGameplay},
    {"DamageTriggerSystem", nullptr, false, kGameplay},
    {"DashTargetFinderSystem", nullptr, false, kGameplay},
    {"DiscoverableSystem", nullptr, false, kGameplay},
    {"DroneSystem", nullptr, false, kGameplay},
    {"EggSystem", nullptr, false, kGameplay},
    {"EntityModSystem", nullptr, false, kGameplay},
    {"GridMarkerSystem", nullptr, false, kGameplay},
    {"HealthBarSystem", nullptr, false, kGameplay},
    {"HudSystem", nullptr, false, kGameplay},
    {"IsAliveCheckerSystem", nullptr, false, kGameplay},
    {"LampSystem", nullptr, false, kGameplay},
    {"MeleeWeaponSystem", nullptr, false, kGameplay},
    {"MinimapSystem", nullptr, false, kGameplay},
    {"MoveToTargetSystem", nullptr, false, kGameplay},
    {"NeutralUnitSystem", nullptr, false, kGameplay},
    {"PauseSystem", nullptr, false, kInventory},
    {"PermissionSystem", nullptr, false, kGameplay},
    {"PlanetSystem", nullptr, false, kInventory},
    {"PlayerTargetFinderSystem", nullptr, false, kGameplay},
    {"ResurrectUnitSystem", nullptr, false, kGameplay},
    {"TamskPointSystem", nullptr, false, kGameplay},
    {"RotateTargetCheckerSystem", nullptr, false, kGameplay},
    {"RotateToTargetSystem", nullptr, false, kGameplay},
    {"SaveSystem", nullptr, false, kGameplay},
    {"ShockWaveSystem", nullptr, false, kGameplay},
    {"SimpleMoveToTargetSystem", nullptr, false, kGameplay},
    {"SimpleMovementSystem", nullptr, false, kGameplay},
    {"StateMachineEmitterSystem", nullptr, false, kGameplay},
    {"StateMachineTransitionSystem", nullptr, false, kGameplay},
    {"StorageGroupRemovalSystem", nullptr, false, kGameplay},
    {"SwarmUnitControllerSystem", nullptr, false, kGameplay},
    {"TargetSystem", nullptr, false, kGameplay},
    {"TimerSystem", nullptr, false, kGameplay},
    {"TowerSystem", nullptr, false, kGameplay},
    {"TriggerTargetFinderSystem", nullptr, false, kGameplay},
    {"TurretSystem", nullptr, false, kGameplay},
    {"TurretTargetFinderSystem", nullptr, false, kGameplay},
    {"TypeTargetFinderSystem", nullptr, false, kGameplay},
    {"UniqueShadowSystem", nullptr, false, kGameplay},
    {"UnitsSpawnerSystem", nullptr, false, kGameplay},
    {"VibrateSystem", nullptr, false, kGameplay},
};

inline constexpr std::size_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);

// Index of the class's row, or kRowCount.
constexpr std::size_t IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < kRowCount; ++i)
        if (std::string_view(kRows[i].system) == name)
            return i;
    return kRowCount;
}

} // namespace ScheduleRows

// The row of the class with this plain name, or null.
const ScheduledSystemRow* FindScheduledSystemRow(std::string_view systemName);

// Puts the world's system of the row's class on the executor through the system's ScheduleTasks,
// with the row's dependency as its only listed one, then routes its commands to the end-of-frame
// sync point when the row says so. Called while the world is set up, after every system was added.
// A build that would leave a task unordered or crash at the first run ends the program naming the
// class: the system or its dependency missing from the world, a dependency that the task executor
// does not hold yet, no end-of-frame sync point for a routed class, or a class without a row.
void ScheduleSystem(Vant::World& world, Vant::WorldExecutor& executor, std::string_view systemName);
// The same for a system already looked up (null: missing).
void ScheduleSystem(Vant::World& world, Vant::WorldExecutor& executor, Vant::System* system,
                    const ScheduledSystemRow& row);

// The typed form: only classes with a row compile; the class's reflected type is filed on the way.
// Defined in ScheduleSystemTyped.h.
template <class X> void ScheduleSystem(Vant::World& world, Vant::WorldExecutor& executor);

} // namespace Marrowlance
