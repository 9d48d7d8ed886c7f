#include <gtest/gtest.h>

#include <boost/thread/executors/basic_thread_pool.hpp>
#include <boost/thread/executors/generic_executor_ref.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/vant/entity/InOrderWorldExecutor.h"
#include "engine/vant/entity/SyncPointSystem.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/TaskWorldExecutor.h"
#include "engine/vant/entity/World.h"
#include "gameplay/vant/entity/component/HighlightSystem.h"
#include "marrowlance/app/GameplayExecutors.h"
#include "marrowlance/app/GameplayStandIns.h"
#include "marrowlance/app/GameplayState.h"
#include "marrowlance/app/GameplayWorldSetup.h"
#include "vuz/vant/concurrent/TaskScheduler.h"

namespace GameplayExecutorsTest {

using Marrowlance::GameplayTaskRow;

// Rows whose systems' deferred commands the end-of-frame sync point plays back, in playback order.
constexpr int kEndFrameRows[] = {5,  6,  7,   8,   9,   10,  19,  20,  34,  37,  49,  50,  51,  54,
                                 80, 93, 108, 111, 114, 117, 119, 125, 127, 128, 129, 136, 141, 142};

Vant::System* TaskOf(Vant::World& world, const GameplayTaskRow& row) {
    const std::string name = std::string(row.system) == "GameplayStateSystem" ? "System" : row.system;
    Vant::System* system = world.GetSystem(Vant::MakeTypeHash(name.c_str()));
    if (!system || !row.task)
        return system;
    return system->FindSubSystem(row.task, true);
}

// The name the world knows the system by, "Parent/task" for a sub-task.
std::string NameOf(const Vant::World& world, const Vant::System* system) {
    for (const Vant::World::SystemEntry& entry : world.GetSystems()) {
        if (entry.system.get() == system)
            return entry.name.c_str();
        for (const auto& child : entry.system->GetSubSystems())
            if (child.get() == system)
                return std::string(entry.name.c_str()) + "/" + system->GetTaskName();
    }
    return "(unknown)";
}

struct GameplayWorld {
    GameplayWorld() { Marrowlance::SetupGameplayWorld(world, Marrowlance::ComputeWorldBounds(1), 11, nullptr, 0); }
    Vant::SharedPtr<Vant::TaskWorldExecutor> CreateExecutor() {
        return Marrowlance::CreateGameplayExecutor(world, &scheduler);
    }
    boost::executors::basic_thread_pool pool{3};
    boost::executors::generic_executor_ref scheduler{pool};
    Vant::World world;
};

} // namespace GameplayExecutorsTest

// Each row's task is added in table order and waits on at least the tasks its row names (the system
// may add its own dependency names); a chained row waits on the task added just before it.
TEST(GameplayExecutors, GraphFollowsTheTable) {
    using namespace GameplayExecutorsTest;
    GameplayWorld setup;
    Vant::World& world = setup.world;
    const auto table = Marrowlance::GetGameplayTaskTable();
    ASSERT_EQ(table.size(), 145u);
    Vant::SharedPtr<Vant::TaskWorldExecutor> executor = setup.CreateExecutor();
    const auto& records = executor->GetRecords();
    Vant::System* skeletonTransforms =
        world.GetSystem(Vant::MakeTypeHash("SkeletonSystem"))->FindSubSystem("update_relative_transforms", true);
    ASSERT_NE(skeletonTransforms, nullptr);

    std::vector<Vant::System*> tasks;
    std::size_t previousIndex = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const GameplayTaskRow& row = table[i];
        SCOPED_TRACE("row " + std::to_string(i + 1) + " " + row.system);
        Vant::System* task = TaskOf(world, row);
        ASSERT_NE(task, nullptr);
        tasks.push_back(task);
        const auto found =
            std::find_if(records.begin(), records.end(), [task](const auto& record) { return record.system == task; });
        ASSERT_NE(found, records.end());
        const std::size_t index = static_cast<std::size_t>(found - records.begin());
        if (i > 0) {
            EXPECT_GT(index, previousIndex) << "added out of order";
        }
        const auto& deps = found->dependencies;
        auto waitsOn = [&deps](Vant::System* other) {
            return std::find(deps.begin(), deps.end(), other) != deps.end();
        };
        if (!row.listed) {
            if (i == 0) {
                EXPECT_TRUE(deps.empty());
            } else if (task->GetDependencyNames().empty()) {
                EXPECT_TRUE(waitsOn(records[index - 1].system))
                    << "chained, but not after " << NameOf(world, records[index - 1].system);
            }
        } else {
            for (int wait : row.waits) {
                if (wait > 0) {
                    EXPECT_TRUE(waitsOn(tasks[wait - 1])) << "does not wait on row " << wait;
                }
            }
            if (row.waitsOnSkeletonTransforms) {
                EXPECT_TRUE(waitsOn(skeletonTransforms));
            }
        }
        previousIndex = index;
    }
    // The group's own sub-tasks are scheduled right behind the group, in adoption order.
    const auto group =
        std::find_if(records.begin(), records.end(), [&](const auto& record) { return record.system == tasks[21]; });
    ASSERT_NE(group, records.end());
    const auto& groupTasks = tasks[21]->GetSubSystems();
    ASSERT_GT(static_cast<std::size_t>(records.end() - group), groupTasks.size());
    for (std::size_t i = 0; i < groupTasks.size(); ++i)
        EXPECT_EQ((group + 1 + static_cast<std::ptrdiff_t>(i))->system, groupTasks[i].get()) << i;

    auto* endFrame =
        static_cast<Vant::SyncPointSystem*>(world.GetSystem(Vant::MakeTypeHash("EndFrameSyncPointSystem")));
    ASSERT_NE(endFrame, nullptr);
    std::vector<std::string> buffered;
    std::vector<std::string> expected;
    for (const auto& entry : endFrame->GetBuffers())
        buffered.push_back(NameOf(world, entry.system));
    for (int row : kEndFrameRows)
        expected.push_back(NameOf(world, tasks[row - 1]));
    ASSERT_EQ(buffered, expected);
    // Each system records into its own end-of-frame buffer.
    for (std::size_t i = 0; i < std::size(kEndFrameRows); ++i)
        EXPECT_EQ(&tasks[kEndFrameRows[i] - 1]->GetCommandBuffer(), endFrame->GetBuffers()[i].buffer.get());
}

// The graph runs: several steps of the whole world, stand-ins and engine systems together. In a
// process of its own: the engine systems need the process's task scheduler, made once per process.
TEST(GameplayExecutorsDeathTest, GraphRunsSteps) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Vant::TaskScheduler::Create(3);
            GameplayExecutorsTest::GameplayWorld setup;
            Vant::SharedPtr<Vant::TaskWorldExecutor> executor = setup.CreateExecutor();
            for (int step = 0; step < 3; ++step)
                executor->Execute(1.0f / 30.0f);
            std::fprintf(stderr, "steps done\n");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "steps done");
}

TEST(GameplayExecutors, InOrderLists) {
    using GameplayExecutorsTest::NameOf;
    GameplayExecutorsTest::GameplayWorld setup;
    auto names = [](const Vant::World& world, const Vant::InOrderWorldExecutor& executor) {
        std::vector<std::string> out;
        for (const Vant::System* system : executor.GetSystems())
            out.push_back(NameOf(world, system));
        return out;
    };
    const std::vector<std::string> menu = {"GraphicsSynchronizeSystem/wait_for_lock",
                                           "LuaSystem/initialize",
                                           "EventDispatchSystem",
                                           "ActionSystem",
                                           "InventorySystem",
                                           "GraphicsSynchronizeSystem/update"};
    EXPECT_EQ(names(setup.world, *Marrowlance::CreateIngameMenuExecutor(setup.world)), menu);

    Vant::World inventoryWorld;
    Marrowlance::SetupInventoryWorld(inventoryWorld, Marrowlance::ComputeWorldBounds(1), 5, nullptr, 1);
    EXPECT_EQ(inventoryWorld.GetSystem(Vant::MakeTypeHash("LuaSystem")), nullptr);
    const std::vector<std::string> inventory = {"GraphicsSynchronizeSystem/wait_for_lock",
                                                "System/LogicUpdateStart",
                                                "EventDispatchSystem",
                                                "TimeOfDaySystem",
                                                "PauseSystem",
                                                "AnimationGraphSystem",
                                                "SkeletonSystem",
                                                "SkeletonSystem/SkeletonResourceModificationDetectionSystem",
                                                "SkeletonSystem/update_animations",
                                                "SkeletonSystem/update_relative_transforms",
                                                "SkeletonSystem/update_world_transforms",
                                                "PhysicsSystem/wait_until_completed",
                                                "PhysicsSystem/advance",
                                                "TransformSystem",
                                                "BoundsSystem",
                                                "octree",
                                                "CameraControllerSystem",
                                                "CameraShakeSystem",
                                                "IsAudibleSystem",
                                                "SoundSystem",
                                                "VegetationSystem",
                                                "TreeSystem",
                                                "DecalSystem",
                                                "EffectSystem",
                                                "FireSystem",
                                                "AffectorSystem",
                                                "DissolveSystem",
                                                "LifeTimeSystem",
                                                "IsVisibleSystem",
                                                "PlanetSystem",
                                                "CameraUpdateSystem",
                                                "GraphicsSynchronizeSystem/update"};
    auto executor = Marrowlance::CreateInventoryExecutor(inventoryWorld);
    EXPECT_EQ(names(inventoryWorld, *executor), inventory);
}

// A class that is built runs as itself: no stand-in takes its place in the gameplay world.
TEST(GameplayWorldSetup, BuiltSystemsAreNotStoodIn) {
    GameplayExecutorsTest::GameplayWorld setup;
    Vant::System* highlight = setup.world.GetSystem(Vant::MakeTypeHash("HighlightSystem"));
    EXPECT_NE(dynamic_cast<Vant::HighlightSystem*>(highlight), nullptr);
    for (const Marrowlance::StandInSystemRow& row : Marrowlance::GetStandInSystemTable())
        EXPECT_STRNE(row.system, "HighlightSystem");
}

TEST(GameplayWorldSetup, BoundsFollowTheMapSize) {
    struct Case {
        int mapSize;
        float maxXZ;
    };
    for (const Case c : {Case{1, 64.0f}, Case{2, 128.0f}, Case{4, 256.0f}, Case{0, 64.0f}, Case{-3, 64.0f}}) {
        SCOPED_TRACE(c.mapSize);
        const Vant::Math::Aabb box = Marrowlance::ComputeWorldBounds(c.mapSize);
        EXPECT_FLOAT_EQ(box.center.x - box.halfExtents.x, 0.0f);
        EXPECT_FLOAT_EQ(box.center.y - box.halfExtents.y, 40.0f);
        EXPECT_FLOAT_EQ(box.center.z - box.halfExtents.z, 0.0f);
        EXPECT_FLOAT_EQ(box.center.x + box.halfExtents.x, c.maxXZ);
        EXPECT_FLOAT_EQ(box.center.y + box.halfExtents.y, 60.0f);
        EXPECT_FLOAT_EQ(box.center.z + box.halfExtents.z, c.maxXZ);
    }
}

// A world that lacks a class of the graph ends the program naming it, before anything is built.
TEST(GameplayExecutorsDeathTest, MissingSystemIsNamed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Vant::World world;
            Marrowlance::CreateGameplayExecutor(world);
        },
        "the world has no `GraphicsSynchronizeSystem`");
}

// Slot 2 shows slot 0's world a second time: it shares it, syncs with the pause GUI task, and its
// release leaves the world to slot 0. In a process of its own for the task scheduler.
TEST(GameplayWorldSetupDeathTest, PauseSlotSharesTheGameplayWorld) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Vant::TaskScheduler::Create(2);
            Marrowlance::GameplayState state;
            Marrowlance::CreateWorlds(state, 11, 2, nullptr, nullptr, Vant::SingletonSet(), Vant::SingletonSet());
            auto& main = state.GetWorldSlot(0);
            auto& inventory = state.GetWorldSlot(1);
            auto& pause = state.GetWorldSlot(2);
            bool ok =
                main.world && main.logicExecutor && main.synchronizeExecutor && main.pausedExecutor && main.active;
            ok = ok && inventory.world && inventory.world != main.world && inventory.logicExecutor &&
                 inventory.synchronizeExecutor && !inventory.pausedExecutor;
            ok = ok && pause.world == main.world && !pause.logicExecutor && !pause.pausedExecutor && !pause.active;
            auto* pauseSync = static_cast<Vant::InOrderWorldExecutor*>(pause.synchronizeExecutor.get());
            ok = ok && pauseSync && std::string(pauseSync->GetSystems()[0]->GetTaskName()) == "sync_gui_pause";
            Vant::World* shared = main.world;
            state.DestroyWorldSlot(2);
            ok = ok && main.ownedWorld.get() == shared && main.ownedWorld.use_count() == 1;
            std::fprintf(stderr, ok ? "slots as expected\n" : "slots wrong\n");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "slots as expected");
}

// The gameplay world's own systems join in their set-up order; the classes not built yet come
// later as stand-ins. Compared on the names the world holds.
TEST(GameplayWorldSetup, GameplaySystemsJoinInTheirOrder) {
    const char* const order[] = {"TargetFinderSystem",
                                 "TypeTargetFinderSystem",
                                 "StartFrameSyncPointSystem",
                                 "MiddleFrameSyncPointSystem",
                                 "EndFrameSyncPointSystem",
                                 "System",
                                 "ObjectiveSystem",
                                 "IsVisibleSystem",
                                 "WaterSystem",
                                 "WindSystem",
                                 "WaveSystem",
                                 "NavMeshMovementSystem",
                                 "MechSystem",
                                 "InteractiveSystem",
                                 "SpawnerSystem",
                                 "PlayerSpawnSystem",
                                 "PlayerCheatSystem",
                                 "AIUnitsSystem",
                                 "AIInfluenceMapSystem",
                                 "AIWaveMovementSystem",
                                 "UnitsSpawnerSystem",
                                 "SwarmUnitControllerSystem",
                                 "ResurrectUnitSystem",
                                 "TowerSystem",
                                 "MissionSystem",
                                 "ResearchSystem",
                                 "InventorySystem",
                                 "EquipmentSystem",
                                 "TamskPointSystem",
                                 "VegetationSystem",
                                 "DestroySystem",
                                 "DestructionLevelSystem",
                                 "TreeSystem",
                                 "MinimapSystem",
                                 "SelectableSystem",
                                 "PermissionSystem",
                                 "GameStreamingSystem",
                                 "TornadoSystem",
                                 "FogOfWarSystem",
                                 "IsActiveSystem",
                                 "WorldEffectSystem",
                                 "TimeOfDaySystem",
                                 "HudSystem",
                                 "EntityModSystem",
                                 "TurretSystem",
                                 "BurstWeaponSystem",
                                 "BeamWeaponSystem",
                                 "MeleeWeaponSystem",
                                 "DamageSystem",
                                 "StunSystem",
                                 "DecalSystem",
                                 "AmmoSystem",
                                 "HealthSystem",
                                 "HighlightSystem",
                                 "StateMachineTransitionSystem",
                                 "CanoptrixSystem",
                                 "NeutralUnitSystem",
                                 "DroneSystem",
                                 "EggSystem",
                                 "FireSystem",
                                 "TerrainGridSystem",
                                 "CraftingSystem",
                                 "BuildingSystem",
                                 "BuildModeSystem",
                                 "ResourceSystem",
                                 "ResourceVolumeSystem",
                                 "EnergyLineSystem",
                                 "GridRenderableSystem",
                                 "HealthBarSystem",
                                 "TimeWarpSystem",
                                 "LootSystem",
                                 "ActionListenerSystem",
                                 "LampSystem",
                                 "DisplayRadiusSystem",
                                 "AdaptiveMusicSystem",
                                 "SaveSystem",
                                 "GuiTimerSystem",
                                 "PersistentCampaignSystem",
                                 "CampaignFlowSystem",
                                 "CampaignStatsSystem",
                                 "DamageTriggerSystem",
                                 "DiscoverableSystem",
                                 "TimerSystem",
                                 "TriggerTargetFinderSystem",
                                 "TurretTargetFinderSystem",
                                 "SimpleMoveToTargetSystem",
                                 "MoveToTargetSystem",
                                 "RotateToTargetSystem",
                                 "ChargeTargetCheckerSystem",
                                 "ChargeTargetFinderSystem",
                                 "DashTargetFinderSystem",
                                 "PlayerTargetFinderSystem",
                                 "CheckTargetDistanceSystem",
                                 "RotateTargetCheckerSystem",
                                 "AttackTargetSystem",
                                 "StateMachineEmitterSystem",
                                 "TargetSystem",
                                 "GridMarkerSystem",
                                 "TerrainAffectorSystem",
                                 "RibbonSystem",
                                 "MovementDataSystem",
                                 "MovementDatabaseUpdateSystem",
                                 "FxSystem",
                                 "IsAliveCheckerSystem",
                                 "ShieldSystem",
                                 "StealthSystem",
                                 "AnnouncementSystem",
                                 "UniqueShadowSystem",
                                 "StorageGroupRemovalSystem",
                                 "ComponentHiderSystem",
                                 "CameraUpdateSystem",
                                 "LootContainerSystem"};
    ASSERT_EQ(std::size(order), 112u);
    // Not built yet, or registered by the engine before the game's systems.
    const std::vector<std::string> later = {"IsVisibleSystem",   "NavMeshMovementSystem", "GameStreamingSystem",
                                            "DecalSystem",       "ResourceSystem",        "StorageGroupRemovalSystem",
                                            "CameraUpdateSystem"};
    std::vector<std::string> expected;
    for (const char* name : order)
        if (std::find(later.begin(), later.end(), name) == later.end())
            expected.push_back(name);
    GameplayExecutorsTest::GameplayWorld setup;
    std::vector<std::string> joined;
    for (const Vant::World::SystemEntry& entry : setup.world.GetSystems()) {
        const std::string name = entry.name.c_str();
        if (std::find(expected.begin(), expected.end(), name) != expected.end())
            joined.push_back(name);
    }
    EXPECT_EQ(joined, expected);
    for (const std::string& name : later)
        EXPECT_NE(setup.world.GetSystem(Vant::MakeTypeHash(name.c_str())), nullptr) << name;
}
