#include "marrowlance/app/GameplayWorldSetup.h"

#include <utility>

#include "engine/vant/entity/InOrderWorldExecutor.h"
#include "engine/vant/entity/StorageGroupRemovalSystem.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/TaskWorldExecutor.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/camera/CameraUpdateSystem.h"
#include "engine/vant/entity/debug/DebugSystem.h"
#include "engine/vant/entity/decal/DecalSystem.h"
#include "engine/vant/entity/team/TeamSystem.h"
#include "engine/vant/entity/timewarp/TimeWarpSystem.h"
#include "engine/vant/entity/visibility/IsVisibleSystem.h"
#include "engine/vant/spatial/OctreeSystem.h"
#include "engine/vant/world/EngineWorldRegistration.h"
#include "gameplay/vant/entity/component/HealthSystem.h"
#include "gameplay/vant/entity/component/HighlightSystem.h"
#include "gameplay/vant/entity/component/TimerSystem.h"
#include "gameplay/vant/entity/database/FireSystem.h"
#include "gameplay/vant/entity/lua/LuaSystem.h"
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
#include "marrowlance/app/CampaignState.h"
#include "marrowlance/app/DifficultyDef.h"
#include "marrowlance/app/GameComponentSequence.h"
#include "marrowlance/app/GameplayExecutors.h"
#include "marrowlance/app/GameplayServiceRegistration.h"
#include "marrowlance/app/GameplayStandIns.h"
#include "marrowlance/app/GameplayState.h"
#include "marrowlance/app/SynchronizeExecutor.h"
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
#include "marrowlance/map/MapGenerator.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/ProfilerScope.h"
#include <utility>

namespace Marrowlance {

namespace {

constexpr float kWorldTileSize = 64.0f;
constexpr float kWorldFloor = 40.0f;
constexpr float kWorldCeiling = 60.0f;

void AddGameplayStateSystem(Vant::World& world, GameplayState* state, int slot) {
    Vant::SharedPtr<Vant::System> system = Vant::MakeShared<GameplayStateSystem>(Vant::GetAllocatorCore(), state, slot);
    Vant::System* added = system.get();
    if (world.AddSystem(std::move(system)))
        AddGameplayStateTasks(*added, state, slot);
}

template <class T> void AddPlainSystem(Vant::World& world) {
    world.AddSystem(Vant::MakeShared<T>(Vant::GetAllocatorCore()));
}

// A system of the class, made with the arguments unless the world holds one of that name already
// (registered earlier, by the engine or a previous call): that one is kept. Null when the one kept
// is not of the class (a stand-in) or the world refused it.
template <class T, class... Args> T* AddGameplaySystem(Vant::World& world, Args&&... args) {
    if (Vant::System* existing = world.GetSystem(Vant::TypeHashOf<T>()))
        return dynamic_cast<T*>(existing);
    Vant::SharedPtr<T> system = Vant::MakeShared<T>(Vant::GetAllocatorCore(), std::forward<Args>(args)...);
    T* added = system.get();
    return world.AddSystem(std::move(system)) ? added : nullptr;
}

// The gameplay world's systems in their order, each with its collaborators. Classes not built yet
// (the navigation mesh and streaming systems; the resource system, whose operate task is not built
// yet) are left to their stand-ins, and so are the collaborators they would be.
void AddGameplayWorldSystems(Vant::World& world, const Vant::Math::Aabb& bounds, std::uint64_t seed,
                             GameplayState* state, int slot) {
    CampaignState* campaign = state ? state->GetCampaignState() : nullptr;
    const DifficultyDef* difficulty = campaign ? campaign->GetDifficultyDef() : nullptr;
    Vant::System* octree = world.FindSystem("octree", true);
    AddGameplaySystem<TargetFinderSystem>(world, bounds, 3);
    AddGameplaySystem<TypeTargetFinderSystem>(world);
    AddPlainSystem<StartFrameSyncPointSystem>(world);
    AddPlainSystem<MiddleFrameSyncPointSystem>(world);
    AddPlainSystem<EndFrameSyncPointSystem>(world);
    AddGameplayStateSystem(world, state, slot);
    AddGameplaySystem<Vant::ObjectiveSystem>(world);
    AddGameplaySystem<Vant::IsVisibleSystem>(world, octree);
    AddGameplaySystem<Vant::WaterSystem>(world);
    AddGameplaySystem<Vant::WindSystem>(world);
    AddGameplaySystem<WaveSystem>(world);
    AddGameplaySystem<MechSystem>(world, state, octree, seed);
    AddGameplaySystem<InteractiveSystem>(world);
    AddGameplaySystem<Vant::SpawnerSystem>(world);
    AddGameplaySystem<PlayerSpawnSystem>(world, seed);
    AddGameplaySystem<PlayerCheatSystem>(world);
    AddGameplaySystem<AIUnitsSystem>(world);
    AddGameplaySystem<AIInfluenceMapSystem>(world);
    AddGameplaySystem<AIWaveMovementSystem>(world);
    AddGameplaySystem<UnitsSpawnerSystem>(world, seed);
    AddGameplaySystem<SwarmUnitControllerSystem>(world, seed);
    AddGameplaySystem<ResurrectUnitSystem>(world);
    AddGameplaySystem<TowerSystem>(world);
    AddGameplaySystem<MissionSystem>(world);
    ResearchSystem* research = AddGameplaySystem<ResearchSystem>(world);
    AddGameplaySystem<InventorySystem>(world, state);
    AddGameplaySystem<EquipmentSystem>(world);
    AddGameplaySystem<TamskPointSystem>(world);
    AddGameplaySystem<Vant::VegetationSystem>(world);
    AddGameplaySystem<DestroySystem>(world, seed);
    AddGameplaySystem<DestructionLevelSystem>(world);
    AddGameplaySystem<Vant::TreeSystem>(world, seed);
    AddGameplaySystem<MinimapSystem>(world, state);
    AddGameplaySystem<SelectableSystem>(world);
    AddGameplaySystem<PermissionSystem>(world);
    AddGameplaySystem<TornadoSystem>(world, dynamic_cast<Vant::OctreeSystem*>(octree), seed);
    FogOfWarSystem* fogOfWar = AddGameplaySystem<FogOfWarSystem>(world, bounds);
    AddGameplaySystem<IsActiveSystem>(world, octree, fogOfWar, bounds);
    AddGameplaySystem<WorldEffectSystem>(
        world, dynamic_cast<Vant::TeamSystem*>(world.GetSystem(Vant::TypeHashOf<Vant::TeamSystem>())), seed);
    AddGameplaySystem<Vant::TimeOfDaySystem>(world, difficulty ? difficulty->time_of_day_mode : 0, false);
    AddGameplaySystem<HudSystem>(world, nullptr, state);
    AddGameplaySystem<EntityModSystem>(world);
    AddGameplaySystem<TurretSystem>(world, nullptr);
    AddGameplaySystem<BurstWeaponSystem>(world);
    AddGameplaySystem<BeamWeaponSystem>(world);
    AddGameplaySystem<MeleeWeaponSystem>(world);
    DamageSystem* damage = AddGameplaySystem<DamageSystem>(world, nullptr, octree, seed);
    AddGameplaySystem<StunSystem>(world);
    Vant::DecalSystem* decals = AddGameplaySystem<Vant::DecalSystem>(world, nullptr, bounds);
    AddGameplaySystem<AmmoSystem>(world, nullptr, damage, decals, seed);
    AddGameplaySystem<Vant::HealthSystem>(world);
    AddGameplaySystem<Vant::HighlightSystem>(world);
    AddGameplaySystem<Vant::StateMachineTransitionSystem>(world);
    AddGameplaySystem<CanoptrixSystem>(world);
    AddGameplaySystem<NeutralUnitSystem>(world);
    AddGameplaySystem<DroneSystem>(world);
    AddGameplaySystem<EggSystem>(world);
    AddGameplaySystem<Vant::FireSystem>(world);
    Vant::TerrainGridSystem* terrainGrid = AddGameplaySystem<Vant::TerrainGridSystem>(world, bounds);
    AddGameplaySystem<CraftingSystem>(world);
    AddGameplaySystem<BuildingSystem>(world, research, terrainGrid, nullptr);
    BuildModeSystem* buildMode = AddGameplaySystem<BuildModeSystem>(world, nullptr, terrainGrid);
    AddGameplaySystem<ResourceVolumeSystem>(world, terrainGrid, seed);
    AddGameplaySystem<EnergyLineSystem>(world);
    AddGameplaySystem<GridRenderableSystem>(world, terrainGrid);
    AddGameplaySystem<HealthBarSystem>(world, nullptr, buildMode);
    AddGameplaySystem<Vant::TimeWarpSystem>(world);
    AddGameplaySystem<LootSystem>(world, seed);
    AddGameplaySystem<ActionListenerSystem>(world);
    AddGameplaySystem<LampSystem>(world);
    AddGameplaySystem<DisplayRadiusSystem>(world);
    AddGameplaySystem<AdaptiveMusicSystem>(world, nullptr);
    AddGameplaySystem<SaveSystem>(world, state);
    AddGameplaySystem<GuiTimerSystem>(world);
    AddGameplaySystem<PersistentCampaignSystem>(world, state ? state->GetMissionName() : Vant::UtfString());
    AddGameplaySystem<CampaignFlowSystem>(world, campaign);
    AddGameplaySystem<CampaignStatsSystem>(world);
    AddGameplaySystem<DamageTriggerSystem>(world);
    AddGameplaySystem<DiscoverableSystem>(world, seed, false);
    AddGameplaySystem<Vant::TimerSystem>(world);
    AddGameplaySystem<Vant::TriggerTargetFinderSystem>(world);
    AddGameplaySystem<TurretTargetFinderSystem>(world);
    AddGameplaySystem<Vant::SimpleMoveToTargetSystem>(world);
    AddGameplaySystem<Vant::MoveToTargetSystem>(world);
    AddGameplaySystem<Vant::RotateToTargetSystem>(world);
    AddGameplaySystem<ChargeTargetCheckerSystem>(world);
    AddGameplaySystem<ChargeTargetFinderSystem>(world);
    AddGameplaySystem<DashTargetFinderSystem>(world);
    AddGameplaySystem<PlayerTargetFinderSystem>(world);
    AddGameplaySystem<CheckTargetDistanceSystem>(world);
    AddGameplaySystem<RotateTargetCheckerSystem>(world);
    AddGameplaySystem<AttackTargetSystem>(world);
    AddGameplaySystem<Vant::StateMachineEmitterSystem>(world);
    AddGameplaySystem<Vant::TargetSystem>(world);
    AddGameplaySystem<GridMarkerSystem>(world, terrainGrid);
    AddGameplaySystem<TerrainAffectorSystem>(world, terrainGrid, damage);
    AddGameplaySystem<Vant::RibbonSystem>(world);
    AddGameplaySystem<MovementDataSystem>(world);
    AddGameplaySystem<MovementDatabaseUpdateSystem>(world);
    AddGameplaySystem<FxSystem>(world);
    AddGameplaySystem<IsAliveCheckerSystem>(world);
    AddGameplaySystem<ShieldSystem>(world);
    AddGameplaySystem<StealthSystem>(world);
    AddGameplaySystem<AnnouncementSystem>(world);
    AddGameplaySystem<UniqueShadowSystem>(world);
    AddGameplaySystem<Vant::StorageGroupRemovalSystem>(world);
    AddGameplaySystem<ComponentHiderSystem>(world);
    AddGameplaySystem<Vant::CameraUpdateSystem>(world);
    AddGameplaySystem<LootContainerSystem>(world, seed);
}

void RegisterWorldBase(Vant::World& world, const Vant::Math::Aabb& bounds, std::uint64_t seed, float gravityScale) {
    Vant::PhysicsSceneSettings physics;
    physics.worldBounds = bounds;
    physics.scale = gravityScale;
    Vant::RegisterEngineComponentsAndSystems(world, bounds, physics, nullptr, seed);
    RegisterComponents(world);
    AddPlainSystem<Vant::DebugSystem>(world);
}

} // namespace

Vant::Math::Aabb ComputeWorldBounds(std::int32_t mapSize) {
    const float width = kWorldTileSize * static_cast<float>(mapSize < 1 ? 1 : mapSize);
    const float height = kWorldCeiling - kWorldFloor;
    return Vant::Math::Aabb({width * 0.5f, kWorldFloor + height * 0.5f, width * 0.5f},
                            {width * 0.5f, height * 0.5f, width * 0.5f});
}

void SetupGameplayWorld(Vant::World& world, const Vant::Math::Aabb& bounds, std::uint64_t seed, GameplayState* state,
                        int slot) {
    Vant::ProfilerScope outer("SetupMarrowlanceWorld");
    Vant::ProfilerScope scope("SetupGameplayWorld");
    RegisterWorldBase(world, bounds, seed, 1.0f);
    AddGameplayWorldSystems(world, bounds, seed, state, slot);
    AddStandInSystems(world);
    RegisterServices(world, seed, state ? state->GetCampaignState() : nullptr);
    // Scripts reach the world's generator as a global, once the world has a real Lua system.
    if (auto* lua = dynamic_cast<Vant::LuaSystem*>(world.GetSystem(Vant::MakeTypeHash("LuaSystem"))))
        SetMapGeneratorLuaGlobal(lua->GetLuaState(), FindMapGenerator(world));
    CheckComponentIdBudget(world);
}

void SetupInventoryWorld(Vant::World& world, const Vant::Math::Aabb& bounds, std::uint64_t seed, GameplayState* state,
                         int slot) {
    Vant::ProfilerScope scope("SetupInventoryWorld");
    RegisterWorldBase(world, bounds, seed, 1.0f);
    AddGameplayStateSystem(world, state, slot);
    // The inventory world's own systems in their order, then the engine's its executor runs that
    // the engine registration does not make yet; no Lua and no gameplay systems.
    AddGameplaySystem<Vant::IsVisibleSystem>(world, world.FindSystem("octree", true));
    AddGameplaySystem<PlanetSystem>(world);
    AddGameplaySystem<Vant::WindSystem>(world);
    AddGameplaySystem<Vant::WaterSystem>(world);
    AddGameplaySystem<Vant::FireSystem>(world);
    AddGameplaySystem<Vant::VegetationSystem>(world);
    AddGameplaySystem<Vant::TreeSystem>(world, seed);
    AddGameplaySystem<Vant::TimeOfDaySystem>(world, 0, true);
    AddGameplaySystem<Vant::DecalSystem>(world, nullptr, bounds);
    AddGameplaySystem<PauseSystem>(world, state);
    AddGameplaySystem<Vant::CameraUpdateSystem>(world);
    static constexpr const char* kInventoryEngineStandIns[] = {
        "GraphicsSynchronizeSystem", "PhysicsSystem", "EffectSystem", "AnimationGraphSystem", "CameraShakeSystem"};
    AddStandInSystems(world, kInventoryEngineStandIns);
    CheckComponentIdBudget(world);
}

namespace {

Vant::SharedPtr<Vant::World> MakeContextWorld(const Vant::SingletonSet& context) {
    return Vant::MakeShared<Vant::World>(Vant::GetAllocatorCore(), Vant::UniquePtr<Vant::WorldCustomizer>(), context);
}

} // namespace

void CreateWorlds(GameplayState& state, std::uint64_t seed, std::int32_t mapSize,
                  const Vant::SharedPtr<MissionDef>& mission, const Vant::SharedPtr<MissionDef>& inventoryMission,
                  const Vant::SingletonSet& mainContext, const Vant::SingletonSet& inventoryContext) {
    {
        Vant::ProfilerScope scope("CreateMainState");
        GameplayState::WorldSlot& main = state.GetWorldSlot(0);
        main.ownedWorld = MakeContextWorld(mainContext);
        main.world = main.ownedWorld.get();
        // A generator the context brings (a loaded map's) is kept, with its seed, size and mission.
        const MapGenerator& generator =
            GetOrCreateMapGenerator(main.world->GetEcs().GetSingletons().set, seed, mapSize, mission);
        SetupGameplayWorld(*main.world, ComputeWorldBounds(generator.GetMapSize()), generator.GetSeed(), &state, 0);
        main.logicExecutor = CreateGameplayExecutor(*main.world);
        main.synchronizeExecutor = CreateSynchronizeExecutor(&state, main);
        main.pausedExecutor = CreateIngameMenuExecutor(*main.world);
        main.active = true;
    }
    {
        Vant::ProfilerScope scope("CreateInventoryState");
        const std::uint64_t inventorySeed = inventoryMission ? inventoryMission->map_generator_seed : 0;
        GameplayState::WorldSlot& inventory = state.GetWorldSlot(1);
        inventory.ownedWorld = MakeContextWorld(inventoryContext);
        inventory.world = inventory.ownedWorld.get();
        const MapGenerator& generator =
            GetOrCreateMapGenerator(inventory.world->GetEcs().GetSingletons().set, inventorySeed, 1, inventoryMission);
        SetupInventoryWorld(*inventory.world, ComputeWorldBounds(generator.GetMapSize()), inventorySeed, &state, 1);
        inventory.logicExecutor = CreateInventoryExecutor(*inventory.world);
        inventory.synchronizeExecutor = CreateSynchronizeExecutor(&state, inventory);
    }
    Vant::ProfilerScope scope("CreateMainState");
    GameplayState::WorldSlot& pause = state.GetWorldSlot(2);
    // A second owner: releasing this slot leaves the world to slot 0.
    pause.ownedWorld = state.GetWorldSlot(0).ownedWorld;
    pause.world = pause.ownedWorld.get();
    pause.synchronizeExecutor = CreateSynchronizeExecutor(&state, pause);
    pause.active = false;
}

} // namespace Marrowlance
