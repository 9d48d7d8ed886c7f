#include "marrowlance/app/GameplayWorldSetup.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/vant/entity/InOrderWorldExecutor.h"
#include "engine/vant/entity/StorageGroupRemovalSystem.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/TaskWorldExecutor.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/debug/DebugSystem.h"
#include "engine/vant/entity/decal/DecalSystem.h"
#include "engine/vant/entity/timewarp/TimeWarpSystem.h"
#include "engine/vant/entity/visibility/IsVisibleSystem.h"
#include "engine/vant/world/EngineWorldRegistration.h"
#include "gameplay/vant/entity/component/HighlightSystem.h"
#include "marrowlance/app/GameComponentSequence.h"
#include "marrowlance/app/GameplayExecutors.h"
#include "marrowlance/app/GameplayStandIns.h"
#include "marrowlance/app/GameplayState.h"
#include "marrowlance/app/SynchronizeExecutor.h"
#include "marrowlance/entity/gameplay/FrameSyncPointSystems.h"
#include "marrowlance/entity/gameplay/GameplayStateSystem.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/ProfilerScope.h"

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

// The physics system is still a stand-in: the decals get none to cast through until it arrives.
void AddDecalSystem(Vant::World& world, const Vant::Math::Aabb& bounds) {
    world.AddSystem(Vant::MakeShared<Vant::DecalSystem>(Vant::GetAllocatorCore(), nullptr, bounds));
}

void AddIsVisibleSystem(Vant::World& world) {
    world.AddSystem(Vant::MakeShared<Vant::IsVisibleSystem>(Vant::GetAllocatorCore(), world.FindSystem("octree")));
}

void RegisterWorldBase(Vant::World& world, const Vant::Math::Aabb& bounds, std::uint64_t seed, float gravityScale) {
    Vant::PhysicsSceneSettings physics;
    physics.worldBounds = bounds;
    physics.scale = gravityScale;
    Vant::RegisterEngineComponentsAndSystems(world, bounds, physics, nullptr, seed);
    RegisterComponents(world);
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
    AddPlainSystem<StartFrameSyncPointSystem>(world);
    AddPlainSystem<MiddleFrameSyncPointSystem>(world);
    AddPlainSystem<EndFrameSyncPointSystem>(world);
    AddGameplayStateSystem(world, state, slot);
    AddPlainSystem<Vant::HighlightSystem>(world);
    AddPlainSystem<Vant::StorageGroupRemovalSystem>(world);
    AddPlainSystem<Vant::DebugSystem>(world);
    AddDecalSystem(world, bounds);
    AddPlainSystem<Vant::TimeWarpSystem>(world);
    AddIsVisibleSystem(world);
    AddStandInSystems(world);
    CheckComponentIdBudget(world);
}

void SetupInventoryWorld(Vant::World& world, const Vant::Math::Aabb& bounds, std::uint64_t seed, GameplayState* state,
                         int slot) {
    Vant::ProfilerScope scope("SetupInventoryWorld");
    RegisterWorldBase(world, bounds, seed, 1.0f);
    AddGameplayStateSystem(world, state, slot);
    // The inventory world's own systems in their order, then the engine's its executor runs that
    // the engine registration does not make yet; no Lua and no gameplay systems.
    AddIsVisibleSystem(world);
    static constexpr const char* kInventoryStandIns[] = {"PlanetSystem",         "WindSystem",
                                                         "WaterSystem",          "FireSystem",
                                                         "VegetationSystem",     "TreeSystem",
                                                         "TimeOfDaySystem",      nullptr,
                                                         "PauseSystem",          "GraphicsSynchronizeSystem",
                                                         "PhysicsSystem",        "EffectSystem",
                                                         "AnimationGraphSystem", "CameraShakeSystem",
                                                         "LifeTimeSystem"};
    // The decals come where the list leaves a gap.
    const std::span<const char* const> standIns(kInventoryStandIns);
    const std::size_t gap =
        static_cast<std::size_t>(std::find(standIns.begin(), standIns.end(), nullptr) - standIns.begin());
    AddStandInSystems(world, standIns.first(gap));
    AddDecalSystem(world, bounds);
    AddStandInSystems(world, standIns.subspan(gap + 1));
    CheckComponentIdBudget(world);
}

void CreateWorlds(GameplayState& state, std::uint64_t seed, std::int32_t mapSize, std::uint64_t inventorySeed) {
    {
        Vant::ProfilerScope scope("CreateMainState");
        GameplayState::WorldSlot& main = state.GetWorldSlot(0);
        main.ownedWorld = Vant::MakeShared<Vant::World>(Vant::GetAllocatorCore());
        main.world = main.ownedWorld.get();
        SetupGameplayWorld(*main.world, ComputeWorldBounds(mapSize), seed, &state, 0);
        main.logicExecutor = CreateGameplayExecutor(*main.world);
        main.synchronizeExecutor = CreateSynchronizeExecutor(&state, main);
        main.pausedExecutor = CreateIngameMenuExecutor(*main.world);
        main.active = true;
    }
    {
        Vant::ProfilerScope scope("CreateInventoryState");
        GameplayState::WorldSlot& inventory = state.GetWorldSlot(1);
        inventory.ownedWorld = Vant::MakeShared<Vant::World>(Vant::GetAllocatorCore());
        inventory.world = inventory.ownedWorld.get();
        SetupInventoryWorld(*inventory.world, ComputeWorldBounds(1), inventorySeed, &state, 1);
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
