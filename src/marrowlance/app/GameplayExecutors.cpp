#include "marrowlance/app/GameplayExecutors.h"

#include <boost/thread/executors/generic_executor_ref.hpp>

#include <string>
#include <string_view>
#include <utility>

#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/InOrderWorldExecutor.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/TaskWorldExecutor.h"
#include "engine/vant/entity/World.h"
#include "marrowlance/entity/gameplay/FrameSyncPointSystems.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/concurrent/TaskScheduler.h"

namespace Marrowlance {

namespace {

constexpr const char* kGameplayExecutorsLocation = "marrowlance/app/GameplayExecutors";

using GameplayTaskAdded = GameplayTaskRow::Added;
constexpr GameplayTaskAdded kScheduled = GameplayTaskRow::kScheduled;
constexpr GameplayTaskAdded kDirect = GameplayTaskRow::kDirect;

constexpr GameplayTaskRow kGameplayTaskRows[] = {
    {"GraphicsSynchronizeSystem", "wait_for_lock", kDirect, false, {}, false, false},          // 1
    {"StorageGroupRemovalSystem", nullptr, kScheduled, false, {}, false, false},               // 2
    {"GameplayStateSystem", "LogicUpdateStart", kDirect, false, {}, false, false},             // 3
    {"StartFrameSyncPointSystem", nullptr, kScheduled, false, {}, false, false},               // 4
    {"WaveSystem", nullptr, kScheduled, true, {4}, false, true},                               // 5
    {"SpawnerSystem", nullptr, kScheduled, true, {4}, false, true},                            // 6
    {"PlayerSpawnSystem", nullptr, kScheduled, true, {4}, false, true},                        // 7
    {"PlayerCheatSystem", nullptr, kScheduled, true, {4}, false, true},                        // 8
    {"ActionListenerSystem", nullptr, kScheduled, true, {4}, false, true},                     // 9
    {"ActionSystem", nullptr, kScheduled, true, {4}, false, true},                             // 10
    {"DebugSystem", nullptr, kScheduled, true, {4}, false, false},                             // 11
    {"BlueprintReloadSystem", nullptr, kScheduled, true, {4}, false, false},                   // 12
    {"MechSystem", nullptr, kScheduled, true, {10}, false, false},                             // 13
    {"LuaSystem", nullptr, kScheduled, true, {13}, false, false},                              // 14
    {"EventDispatchSystem", nullptr, kScheduled, true, {14}, false, false},                    // 15
    {"EffectSystem", nullptr, kScheduled, false, {}, false, false},                            // 16
    {"IsAudibleSystem", nullptr, kScheduled, true, {16}, false, false},                        // 17
    {"MiddleFrameSyncPointSystem", nullptr, kScheduled, true, {15}, false, false},             // 18
    {"SoundSystem", nullptr, kScheduled, true, {18}, false, true},                             // 19
    {"StunSystem", nullptr, kScheduled, true, {18}, false, true},                              // 20
    {"AnimationGraphSystem", nullptr, kScheduled, true, {18}, false, false},                   // 21
    {"SkeletonSystem", nullptr, kScheduled, true, {21}, false, false},                         // 22
    {"PhysicsSystem", "wait_until_completed", kScheduled, true, {}, true, false},              // 23
    {"CharacterControllerSystem", nullptr, kScheduled, true, {18}, false, false},              // 24
    {"PhysicsSystem", "update_objects_transformation", kDirect, true, {23, 18}, false, false}, // 25
    {"PhysicsSystem", "advance", kDirect, true, {25}, false, false},                           // 26
    {"BezierMovementSystem", nullptr, kScheduled, false, {}, false, false},                    // 27
    {"NavMeshMovementSystem", nullptr, kScheduled, false, {}, false, false},                   // 28
    {"RotateToTargetSystem", nullptr, kScheduled, false, {}, false, false},                    // 29
    {"CameraControllerSystem", nullptr, kScheduled, false, {}, false, false},                  // 30
    {"CameraShakeSystem", nullptr, kScheduled, false, {}, false, false},                       // 31
    {"SimpleMovementSystem", nullptr, kScheduled, false, {}, false, false},                    // 32
    {"TeamSystem", nullptr, kScheduled, false, {}, false, false},                              // 33
    {"TriggerSystem", nullptr, kScheduled, true, {18}, false, true},                           // 34
    {"WindSystem", nullptr, kScheduled, true, {18}, false, false},                             // 35
    {"WaterSystem", nullptr, kScheduled, true, {18}, false, false},                            // 36
    {"VegetationSystem", nullptr, kScheduled, true, {18}, false, true},                        // 37
    {"TreeSystem", nullptr, kScheduled, false, {}, false, false},                              // 38
    {"VibrateSystem", nullptr, kScheduled, false, {}, false, false},                           // 39
    {"TurretSystem", nullptr, kScheduled, false, {}, false, false},                            // 40
    {"DecalSystem", nullptr, kScheduled, false, {}, false, false},                             // 41
    {"FireSystem", nullptr, kScheduled, false, {}, false, false},                              // 42
    {"AffectorSystem", nullptr, kScheduled, false, {}, false, false},                          // 43
    {"BurstWeaponSystem", nullptr, kScheduled, false, {}, false, false},                       // 44
    {"BeamWeaponSystem", nullptr, kScheduled, false, {}, false, false},                        // 45
    {"MeleeWeaponSystem", nullptr, kScheduled, false, {}, false, false},                       // 46
    {"AmmoSystem", nullptr, kScheduled, false, {}, false, false},                              // 47
    {"DamageSystem", nullptr, kScheduled, false, {}, false, false},                            // 48
    {"LifeTimeSystem", nullptr, kScheduled, true, {18}, false, true},                          // 49
    {"DissolveSystem", nullptr, kScheduled, true, {18}, false, true},                          // 50
    {"HealthSystem", nullptr, kScheduled, true, {18}, false, true},                            // 51
    {"HighlightSystem", nullptr, kScheduled, true, {51}, false, false},                        // 52
    {"HealthBarSystem", nullptr, kScheduled, false, {}, false, false},                         // 53
    {"DestroySystem", nullptr, kScheduled, false, {}, false, true},                            // 54
    {"DestructionLevelSystem", nullptr, kScheduled, true, {18}, false, false},                 // 55
    {"ShockWaveSystem", nullptr, kScheduled, false, {}, false, false},                         // 56
    {"AttackTargetSystem", nullptr, kScheduled, false, {}, false, false},                      // 57
    {"ChargeTargetFinderSystem", nullptr, kScheduled, false, {}, false, false},                // 58
    {"DashTargetFinderSystem", nullptr, kScheduled, false, {}, false, false},                  // 59
    {"ChargeTargetCheckerSystem", nullptr, kScheduled, false, {}, false, false},               // 60
    {"CheckTargetDistanceSystem", nullptr, kScheduled, false, {}, false, false},               // 61
    {"PlayerTargetFinderSystem", nullptr, kScheduled, false, {}, false, false},                // 62
    {"RotateTargetCheckerSystem", nullptr, kScheduled, false, {}, false, false},               // 63
    {"MoveToTargetSystem", nullptr, kScheduled, false, {}, false, false},                      // 64
    {"TargetSystem", nullptr, kScheduled, false, {}, false, false},                            // 65
    {"TimerSystem", nullptr, kScheduled, false, {}, false, false},                             // 66
    {"TriggerTargetFinderSystem", nullptr, kScheduled, false, {}, false, false},               // 67
    {"TurretTargetFinderSystem", nullptr, kScheduled, false, {}, false, false},                // 68
    {"CanoptrixSystem", nullptr, kScheduled, false, {}, false, false},                         // 69
    {"NeutralUnitSystem", nullptr, kScheduled, false, {}, false, false},                       // 70
    {"DroneSystem", nullptr, kScheduled, false, {}, false, false},                             // 71
    {"AIUnitsSystem", nullptr, kScheduled, false, {}, false, false},                           // 72
    {"AIInfluenceMapSystem", nullptr, kScheduled, false, {}, false, false},                    // 73
    {"AIWaveMovementSystem", nullptr, kScheduled, false, {}, false, false},                    // 74
    {"TargetFinderSystem", nullptr, kScheduled, false, {}, false, false},                      // 75
    {"TypeTargetFinderSystem", nullptr, kScheduled, false, {}, false, false},                  // 76
    {"StateMachineEmitterSystem", nullptr, kScheduled, false, {}, false, false},               // 77
    {"StateMachineTransitionSystem", nullptr, kScheduled, false, {}, false, false},            // 78
    {"SimpleMoveToTargetSystem", nullptr, kScheduled, false, {}, false, false},                // 79
    {"AdaptiveMusicSystem", nullptr, kScheduled, true, {18, 75}, false, true},                 // 80
    {"EggSystem", nullptr, kScheduled, false, {}, false, false},                               // 81
    {"UnitsSpawnerSystem", nullptr, kScheduled, false, {}, false, false},                      // 82
    {"SwarmUnitControllerSystem", nullptr, kScheduled, false, {}, false, false},               // 83
    {"ResurrectUnitSystem", nullptr, kScheduled, false, {}, false, false},                     // 84
    {"TowerSystem", nullptr, kScheduled, false, {}, false, false},                             // 85
    {"SelectableSystem", nullptr, kScheduled, true, {13}, false, false},                       // 86
    {"BuildModeSystem", nullptr, kScheduled, false, {}, false, false},                         // 87
    {"EnergyLineSystem", nullptr, kScheduled, true, {87}, false, false},                       // 88
    {"BuildingSystem", nullptr, kScheduled, true, {88}, false, false},                         // 89
    {"ResourceVolumeSystem", nullptr, kScheduled, true, {88}, false, false},                   // 90
    {"InteractiveSystem", nullptr, kScheduled, true, {90}, false, false},                      // 91
    {"CraftingSystem", nullptr, kScheduled, true, {90}, false, false},                         // 92
    {"ResourceSystem", nullptr, kScheduled, true, {18}, false, true},                          // 93
    {"ResourceSystem", "ResourceSystemOperate", kDirect, true, {25}, false, false},            // 94
    {"LootContainerSystem", nullptr, kScheduled, true, {18}, false, false},                    // 95
    {"LootSystem", nullptr, kScheduled, true, {13}, false, false},                             // 96
    {"InventorySystem", nullptr, kScheduled, true, {13}, false, false},                        // 97
    {"EquipmentSystem", nullptr, kScheduled, true, {13}, false, false},                        // 98
    {"TamskPointSystem", nullptr, kScheduled, false, {}, false, false},                        // 99
    {"ObjectiveSystem", nullptr, kScheduled, false, {}, false, false},                         // 100
    {"MissionSystem", nullptr, kScheduled, false, {}, false, false},                           // 101
    {"PermissionSystem", nullptr, kScheduled, false, {}, false, false},                        // 102
    {"GameStreamingSystem", nullptr, kScheduled, false, {}, false, false},                     // 103
    {"ResearchSystem", nullptr, kScheduled, false, {}, false, false},                          // 104
    {"TornadoSystem", nullptr, kScheduled, true, {18}, false, false},                          // 105
    {"FogOfWarSystem", nullptr, kScheduled, true, {18}, false, false},                         // 106
    {"IsActiveSystem", nullptr, kScheduled, true, {106}, false, false},                        // 107
    {"WorldEffectSystem", nullptr, kScheduled, false, {}, false, true},                        // 108
    {"DamageTriggerSystem", nullptr, kScheduled, false, {}, false, false},                     // 109
    {"TimeOfDaySystem", nullptr, kScheduled, false, {}, false, false},                         // 110
    {"TerrainGridSystem", nullptr, kScheduled, true, {88}, false, true},                       // 111
    {"DiscoverableSystem", nullptr, kScheduled, false, {}, false, false},                      // 112
    {"GridMarkerSystem", nullptr, kScheduled, false, {}, false, false},                        // 113
    {"TerrainAffectorSystem", nullptr, kScheduled, true, {111}, false, true},                  // 114
    {"MovementDataSystem", nullptr, kScheduled, true, {18}, false, false},                     // 115
    {"MovementDatabaseUpdateSystem", nullptr, kScheduled, true, {18}, false, false},           // 116
    {"FxSystem", nullptr, kScheduled, true, {18}, false, true},                                // 117
    {"IsAliveCheckerSystem", nullptr, kScheduled, false, {}, false, false},                    // 118
    {"ShieldSystem", nullptr, kScheduled, true, {48}, false, true},                            // 119
    {"StealthSystem", nullptr, kScheduled, true, {18}, false, false},                          // 120
    {"EntityModSystem", nullptr, kScheduled, false, {}, false, false},                         // 121
    {"MinimapSystem", nullptr, kScheduled, false, {}, false, false},                           // 122
    {"HudSystem", nullptr, kScheduled, false, {}, false, false},                               // 123
    {"GuiSystem", nullptr, kScheduled, false, {}, false, false},                               // 124
    {"GridRenderableSystem", nullptr, kScheduled, true, {18}, false, true},                    // 125
    {"LampSystem", nullptr, kScheduled, false, {}, false, false},                              // 126
    {"DisplayRadiusSystem", nullptr, kScheduled, true, {124}, false, true},                    // 127
    {"GuiTimerSystem", nullptr, kScheduled, true, {124}, false, true},                         // 128
    {"AnnouncementSystem", nullptr, kScheduled, true, {18}, false, true},                      // 129
    {"UniqueShadowSystem", nullptr, kScheduled, false, {}, false, false},                      // 130
    {"ComponentHiderSystem", nullptr, kScheduled, false, {}, false, false},                    // 131
    {"PersistentCampaignSystem", nullptr, kScheduled, true, {93}, false, false},               // 132
    {"CampaignFlowSystem", nullptr, kScheduled, false, {}, false, false},                      // 133
    {"CampaignStatsSystem", nullptr, kScheduled, false, {}, false, false},                     // 134
    {"SaveSystem", nullptr, kScheduled, false, {}, false, false},                              // 135
    {"TimeWarpSystem", nullptr, kScheduled, false, {}, false, true},                           // 136
    {"TransformSystem", nullptr, kScheduled, true, {136}, true, false},                        // 137
    {"BoundsSystem", nullptr, kScheduled, true, {137}, false, false},                          // 138
    {"RibbonSystem", nullptr, kScheduled, true, {138}, false, false},                          // 139
    {"OctreeSystem", nullptr, kScheduled, true, {139}, false, false},                          // 140
    {"CameraUpdateSystem", nullptr, kScheduled, true, {137}, false, true},                     // 141
    {"IsVisibleSystem", nullptr, kScheduled, true, {141}, false, true},                        // 142
    {"GraphicsSynchronizeSystem", "update", kDirect, false, {}, false, false},                 // 143
    {"EndFrameSyncPointSystem", nullptr, kScheduled, false, {}, false, false},                 // 144
    {"GameplayStateSystem", "LogicUpdateEnd", kDirect, false, {}, false, false},               // 145
};

[[noreturn]] void AbortExecutorBuild(const char* executor, const std::string& what) {
    const std::string message = std::string("ERROR: cannot build the ") + executor + ": " + what;
    Vant::Abort(message.c_str(), kGameplayExecutorsLocation);
}

// The gameplay-state system keeps its base's identity.
const char* LookupName(const char* system) {
    return std::string_view(system) == "GameplayStateSystem" ? "System" : system;
}

Vant::System* FindExecutorTask(Vant::World& world, const char* executor, const char* system, const char* task) {
    Vant::System* found = world.GetSystem(Vant::MakeTypeHash(LookupName(system)));
    if (!found)
        AbortExecutorBuild(executor, std::string("the world has no `") + system + "`");
    if (!task)
        return found;
    Vant::System* named = found->FindSubSystem(task, true);
    if (!named)
        AbortExecutorBuild(executor, std::string("`") + system + "` has no task \"" + task + "\"");
    return named;
}

Vant::SharedPtr<Vant::InOrderWorldExecutor> MakeInOrderExecutor(const char* executor) {
    Vant::SharedPtr<Vant::InOrderWorldExecutor> made =
        Vant::MakeShared<Vant::InOrderWorldExecutor>(Vant::GetAllocatorCore());
    if (!made)
        AbortExecutorBuild(executor, "no memory for the executor");
    return made;
}

} // namespace

std::span<const GameplayTaskRow> GetGameplayTaskTable() { return kGameplayTaskRows; }

Vant::SharedPtr<Vant::TaskWorldExecutor>
CreateGameplayExecutor(Vant::World& world, const boost::executors::generic_executor_ref* scheduler) {
    Vant::ProfilerScope scope("CreateGameplayExecutor");
    constexpr const char* kName = "gameplay executor";
    constexpr std::size_t kRowCount = std::size(kGameplayTaskRows);
    // Every task is looked up before anything is added or any buffer installed.
    Vant::System* tasks[kRowCount];
    for (std::size_t i = 0; i < kRowCount; ++i)
        tasks[i] = FindExecutorTask(world, kName, kGameplayTaskRows[i].system, kGameplayTaskRows[i].task);
    Vant::System* skeletonTransforms = FindExecutorTask(world, kName, "SkeletonSystem", "update_relative_transforms");
    auto* endFrame =
        static_cast<EndFrameSyncPointSystem*>(world.GetSystem(Vant::MakeTypeHash("EndFrameSyncPointSystem")));
    if (!endFrame)
        AbortExecutorBuild(kName, "the world has no `EndFrameSyncPointSystem`");

    Vant::SharedPtr<Vant::TaskWorldExecutor> executor = Vant::MakeShared<Vant::TaskWorldExecutor>(
        Vant::GetAllocatorCore(), scheduler ? *scheduler : Vant::TaskScheduler::GetDefaultExecutor());
    if (!executor)
        AbortExecutorBuild(kName, "no memory for the executor");
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const GameplayTaskRow& row = kGameplayTaskRows[i];
        Vant::Vector<Vant::System*> waits;
        if (row.waitsOnSkeletonTransforms)
            waits.push_back(skeletonTransforms);
        for (int wait : row.waits)
            if (wait > 0)
                waits.push_back(tasks[wait - 1]);
        if (row.added == kDirect) {
            if (row.listed)
                executor->AddSystemWithDependencies(tasks[i], std::move(waits));
            else
                executor->AddSystem(tasks[i]);
        } else {
            tasks[i]->ScheduleTasks(*executor, std::move(waits));
        }
        if (row.endFrameBuffer)
            tasks[i]->SetCommandBuffer(endFrame->CreateCommandBufferFor(tasks[i]));
    }
    return executor;
}

Vant::SharedPtr<Vant::InOrderWorldExecutor> CreateIngameMenuExecutor(Vant::World& world) {
    Vant::ProfilerScope scope("CreateIngameMenuExecutor");
    constexpr const char* kName = "in-game menu executor";
    Vant::System* waitForLock = FindExecutorTask(world, kName, "GraphicsSynchronizeSystem", "wait_for_lock");
    Vant::System* luaInitialize = FindExecutorTask(world, kName, "LuaSystem", "initialize");
    Vant::System* eventDispatch = FindExecutorTask(world, kName, "EventDispatchSystem", nullptr);
    Vant::System* action = FindExecutorTask(world, kName, "ActionSystem", nullptr);
    Vant::System* inventory = FindExecutorTask(world, kName, "InventorySystem", nullptr);
    Vant::System* graphicsUpdate = FindExecutorTask(world, kName, "GraphicsSynchronizeSystem", "update");
    Vant::SharedPtr<Vant::InOrderWorldExecutor> executor = MakeInOrderExecutor(kName);
    executor->AddSystem(waitForLock);
    executor->AddSystem(luaInitialize);
    eventDispatch->ScheduleTasks(*executor, {});
    action->ScheduleTasks(*executor, {});
    inventory->ScheduleTasks(*executor, {});
    executor->AddSystem(graphicsUpdate);
    return executor;
}

Vant::SharedPtr<Vant::InOrderWorldExecutor> CreateInventoryExecutor(Vant::World& world) {
    Vant::ProfilerScope scope("CreateInventoryExecutor");
    constexpr const char* kName = "inventory executor";
    struct Step {
        const char* system;
        const char* task;
    };
    // "octree" is the name the octree system is registered under, found recursively.
    static constexpr Step kSteps[] = {
        {"GraphicsSynchronizeSystem", "wait_for_lock"},
        {"GameplayStateSystem", "LogicUpdateStart"},
        {"EventDispatchSystem", nullptr},
        {"TimeOfDaySystem", nullptr},
        {"PauseSystem", nullptr},
        {"AnimationGraphSystem", nullptr},
        {"SkeletonSystem", nullptr},
        {"PhysicsSystem", "wait_until_completed"},
        {"PhysicsSystem", "advance"},
        {"TransformSystem", nullptr},
        {"BoundsSystem", nullptr},
        {"octree", nullptr},
        {"CameraControllerSystem", nullptr},
        {"CameraShakeSystem", nullptr},
        {"IsAudibleSystem", nullptr},
        {"SoundSystem", nullptr},
        {"VegetationSystem", nullptr},
        {"TreeSystem", nullptr},
        {"DecalSystem", nullptr},
        {"EffectSystem", nullptr},
        {"FireSystem", nullptr},
        {"AffectorSystem", nullptr},
        {"DissolveSystem", nullptr},
        {"LifeTimeSystem", nullptr},
        {"IsVisibleSystem", nullptr},
        {"PlanetSystem", nullptr},
        {"CameraUpdateSystem", nullptr},
        {"GraphicsSynchronizeSystem", "update"},
    };
    constexpr std::size_t kStepCount = std::size(kSteps);
    Vant::System* systems[kStepCount];
    for (std::size_t i = 0; i < kStepCount; ++i) {
        if (std::string_view(kSteps[i].system) == "octree") {
            systems[i] = world.FindSystem("octree", true);
            if (!systems[i])
                AbortExecutorBuild(kName, "the world has no system named \"octree\"");
        } else {
            systems[i] = FindExecutorTask(world, kName, kSteps[i].system, kSteps[i].task);
        }
    }
    Vant::System* transform = systems[9];
    Vant::System* isAudible = systems[14];
    Vant::SharedPtr<Vant::InOrderWorldExecutor> executor = MakeInOrderExecutor(kName);
    for (std::size_t i = 0; i < kStepCount; ++i) {
        if (kSteps[i].task) {
            executor->AddSystem(systems[i]);
            continue;
        }
        // The lists are the ones the task executor would need; this executor drops them.
        Vant::Vector<Vant::System*> waits;
        if (systems[i] == isAudible)
            waits = {transform};
        else if (std::string_view(kSteps[i].system) == "SoundSystem")
            waits = {transform, isAudible};
        systems[i]->ScheduleTasks(*executor, std::move(waits));
    }
    return executor;
}

} // namespace Marrowlance
