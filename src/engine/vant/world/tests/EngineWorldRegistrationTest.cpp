#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/TaskWorldExecutor.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/bounds/BoundsComponent.h"
#include "engine/vant/entity/camera/CameraComponent.h"
#include "engine/vant/entity/lifetime/LifeTimeComponent.h"
#include "engine/vant/entity/team/TeamComponents.h"
#include "engine/vant/entity/team/TeamManager.h"
#include "engine/vant/entity/team/WorldTeams.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "engine/vant/spatial/OctreeSystem.h"
#include "engine/vant/spatial/QueryShapes.h"
#include "engine/vant/world/EngineWorldRegistration.h"
#include "vuz/vant/concurrent/TaskScheduler.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace EngineWorldRegistrationTest {

using Vant::Entity;
using Vant::World;
using Vant::Math::Aabb;
using Vant::Math::Vector3;

const Aabb kWorldBox({0, 0, 0}, {512, 64, 512});

// Every system of an engine world, in the order of adding, with its name in the world.
const Vant::EngineSystemRow kFullSystemTable[] = {
    {"TransformSystem", "TransformSystem"},
    {"SkeletonSystem", "SkeletonSystem"},
    {"BoundsSystem", "BoundsSystem"},
    {"OctreeSystem", "octree"},
    {"EventDispatchSystem", "EventDispatchSystem"},
    {"ActionSystem", "ActionSystem"},
    {"CameraControllerSystem", "CameraControllerSystem"},
    {"PhysicsSystem", "PhysicsSystem"},
    {"GraphicsSynchronizeSystem", "GraphicsSynchronizeSystem"},
    {"BezierMovementSystem", "BezierMovementSystem"},
    {"EffectSystem", "EffectSystem"},
    {"CharacterControllerSystem", "CharacterControllerSystem"},
    {"AffectorSystem", "AffectorSystem"},
    {"SimpleMovementSystem", "SimpleMovementSystem"},
    {"LifeTimeSystem", "LifeTimeSystem"},
    {"DissolveSystem", "DissolveSystem"},
    {"TeamSystem", "TeamSystem"},
    {"TriggerSystem", "TriggerSystem"},
    {"IsAudibleSystem", "IsAudibleSystem"},
    {"SoundSystem", "SoundSystem"},
    {"BlueprintReloadSystem", "BlueprintReloadSystem"},
    {"VibrateSystem", "VibrateSystem"},
    {"AnimationGraphSystem", "AnimationGraphSystem"},
    {"CameraShakeSystem", "CameraShakeSystem"},
    {"ShockWaveSystem", "ShockWaveSystem"},
    {"IdSystem", "IdSystem"},
    {"CameraUpdateSystem", "CameraUpdateSystem"},
};

// The systems that exist so far; a row lost from the registration shows here.
const char* const kBuiltSystems[] = {"TransformSystem",
                                     "SkeletonSystem",
                                     "BoundsSystem",
                                     "OctreeSystem",
                                     "EventDispatchSystem",
                                     "ActionSystem",
                                     "CameraControllerSystem",
                                     "BezierMovementSystem",
                                     "CharacterControllerSystem",
                                     "AffectorSystem",
                                     "LifeTimeSystem",
                                     "DissolveSystem",
                                     "TeamSystem",
                                     "TriggerSystem",
                                     "IsAudibleSystem",
                                     "SoundSystem",
                                     "BlueprintReloadSystem",
                                     "VibrateSystem",
                                     "ShockWaveSystem",
                                     "IdSystem",
                                     "CameraUpdateSystem"};

void Register(World& world) {
    Vant::PhysicsSceneSettings physics;
    physics.worldBounds = kWorldBox;
    Vant::RegisterEngineComponentsAndSystems(world, kWorldBox, physics, nullptr, 7);
}

std::vector<std::string> NamesOf(const World& world) {
    std::vector<std::string> names;
    for (const World::SystemEntry& entry : world.GetSystems())
        names.emplace_back(entry.name.c_str());
    return names;
}

TEST(EngineWorldRegistration, SystemsFollowTheTableInOrder) {
    // The table is the full table with the rows not yet built left out, in the same order.
    std::vector<std::string> expected;
    std::size_t at = 0;
    for (const Vant::EngineSystemRow& row : Vant::GetEngineSystemTable()) {
        while (at < std::size(kFullSystemTable) && std::string(kFullSystemTable[at].system) != row.system)
            ++at;
        ASSERT_LT(at, std::size(kFullSystemTable)) << row.system << " is out of order or unknown";
        EXPECT_STREQ(row.name, kFullSystemTable[at].name);
        expected.emplace_back(row.name);
    }
    for (const char* built : kBuiltSystems) {
        bool listed = false;
        for (const Vant::EngineSystemRow& row : Vant::GetEngineSystemTable())
            listed = listed || std::string(row.system) == built;
        EXPECT_TRUE(listed) << built;
    }
    EXPECT_EQ(Vant::GetEngineSystemTable().size(), std::size(kBuiltSystems));

    World world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {});
    Register(world);
    EXPECT_EQ(NamesOf(world), expected) << "added, and so initialised, in the table's order";
    for (const World::SystemEntry& entry : world.GetSystems()) {
        EXPECT_EQ(entry.typeHash, entry.system->GetTypeHash()) << entry.name.c_str();
        EXPECT_EQ(entry.system->GetWorld(), &world) << entry.name.c_str();
    }

    Vant::System* octree = world.GetSystem(Vant::TypeHash(0xBAB27DB2u));
    ASSERT_NE(octree, nullptr);
    EXPECT_STREQ(octree->GetTypeName(), "OctreeSystem");
    ASSERT_NE(world.GetSystem(Vant::TypeHash(0xA9A8A1CFu)), nullptr);
    EXPECT_STREQ(world.GetSystem(Vant::TypeHash(0xA9A8A1CFu))->GetTypeName(), "CameraControllerSystem");
    EXPECT_EQ(world.FindSystem("octree"), octree);
    EXPECT_EQ(world.FindSystem("OctreeSystem"), nullptr);
    // The camera life time needs the cameras placed after the transforms.
    EXPECT_EQ(world.FindSystem("CameraUpdateSystem")->GetDependencyNames().size(), 1u);
}

TEST(EngineWorldRegistration, ManagersAreMadeOnlyWhenMissingAndRunningTwiceAddsNothing) {
    World world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {});
    world.CreateComponentManager<Vant::TransformComponent>();
    Vant::ComponentManagerBase* own = world.GetEcs().FindComponentManager(Vant::TypeHashOf<Vant::TransformComponent>());
    Register(world);
    EXPECT_EQ(world.GetEcs().FindComponentManager(Vant::TypeHashOf<Vant::TransformComponent>()), own);
    std::vector<Vant::ComponentManagerBase*> managers;
    for (const Vant::EngineManagerRow& row : Vant::GetEngineManagerTable()) {
        managers.push_back(world.GetEcs().FindComponentManager(Vant::MakeTypeHash(row.component)));
        EXPECT_NE(managers.back(), nullptr) << row.component;
    }
    for (const char* team : {"TeamInheritanceComponent", "EnemyTeamComponent", "WreckTeamComponent"})
        EXPECT_NE(world.GetEcs().FindComponentManager(Vant::MakeTypeHash(team)), nullptr) << team;

    Vant::TeamManager* teams = Vant::GetTeamManager(world);
    ASSERT_NE(teams, nullptr);
    EXPECT_NE(teams, &Vant::TeamManager::GetDefault());
    teams->GetOrRegisterTeamId("registration_test_team");
    EXPECT_FALSE(Vant::TeamManager::GetDefault().GetTeamId("registration_test_team").IsValid())
        << "the world has a copy";

    std::vector<Vant::System*> systems;
    for (const World::SystemEntry& entry : world.GetSystems())
        systems.push_back(entry.system.get());
    Register(world);
    std::vector<Vant::System*> again;
    for (const World::SystemEntry& entry : world.GetSystems())
        again.push_back(entry.system.get());
    EXPECT_EQ(again, systems);
    for (std::size_t i = 0; i < managers.size(); ++i)
        EXPECT_EQ(world.GetEcs().FindComponentManager(Vant::MakeTypeHash(Vant::GetEngineManagerTable()[i].component)),
                  managers[i]);
    EXPECT_EQ(Vant::GetTeamManager(world), teams);
    EXPECT_TRUE(Vant::GetTeamId(world, "registration_test_team").IsValid()) << "the world keeps its own manager";
}

// An engine world driven by the task executor on the process's task scheduler. Runs in a process
// of its own: the scheduler is made once per process.
int RunEngineWorld() {
    Vant::TaskScheduler::Create(3);
    int failures = 0;
    auto check = [&failures](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "failed: %s\n", what);
            ++failures;
        }
    };
    {
        World world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {});
        Register(world);
        const Vant::TeamId red = Vant::GetTeamManager(world)->GetOrRegisterTeamId("red");

        auto place = [&world](const Vector3& position) {
            const Entity e = world.CreateEntity();
            Vant::TransformComponent transform;
            transform.local.position = position;
            world.AddComponent<Vant::TransformComponent>(e, transform);
            return e;
        };
        auto bound = [&world](Entity e) {
            Vant::BoundsComponent bounds;
            bounds.aabb = Aabb({0, 0, 0}, {1, 1, 1});
            world.AddComponent<Vant::BoundsComponent>(e, bounds);
        };
        const Entity mover = place({-100, 0, 0});
        bound(mover);
        world.AddComponent<Vant::TeamComponent>(mover, Vant::TeamComponent{red});
        const Entity rider = place({0, 5, 0});
        world.SetParent(rider, mover);
        bound(rider);
        world.AddComponent<Vant::TeamInheritanceComponent>(rider, Vant::TeamInheritanceComponent{});
        const Entity shortLived = place({50, 0, 50});
        world.AddComponent<Vant::LifeTimeComponent>(shortLived, Vant::LifeTimeComponent(0, 1.0f, 0.0f));
        // Watched by the camera: lives as long as it is seen.
        const Entity watched = place({0, 0, -20});
        world.AddComponent<Vant::LifeTimeComponent>(watched, Vant::LifeTimeComponent(1, 1.0f, 0.0f));
        const Entity camera = place({0, 0, 0});
        world.AddComponent<Vant::CameraComponent>(camera, Vant::CameraComponent());

        Vant::TaskWorldExecutor executor(Vant::TaskScheduler::GetDefaultExecutor());
        for (const World::SystemEntry& entry : world.GetSystems())
            entry.system->ScheduleTasks(executor, {});
        constexpr float kStep = 1.0f / 30.0f;
        for (int step = 0; step < 100; ++step) {
            world.GetComponentForWrite<Vant::TransformComponent>(mover)->local.position.x += 2.0f;
            executor.Execute(kStep);
        }

        const auto* riderTransform = world.GetComponent<Vant::TransformComponent>(rider);
        check(riderTransform && std::fabs(riderTransform->world.position.x - 100.0f) < 1e-3f &&
                  std::fabs(riderTransform->world.position.y - 5.0f) < 1e-3f,
              "the rider follows its parent");
        const auto* riderTeam = world.GetComponent<Vant::TeamComponent>(rider);
        check(riderTeam && riderTeam->team == red, "the rider inherits its parent's team");
        check(!world.IsAlive(shortLived), "a life time of 1 s ends within 100 steps");
        check(world.IsAlive(watched), "the camera keeps what it sees");

        auto* octree = static_cast<Vant::OctreeSystem*>(world.FindSystem("octree"));
        Vant::Vector<Entity> found;
        Vant::Math::Sphere sphere;
        sphere.center = {100, 0, 0};
        sphere.radius = 10.0f;
        octree->FindInSphere(found, sphere);
        check(found.size() == 2, "both moved boxes are found where they went");
        found.clear();
        sphere.center = {-100, 0, 0};
        octree->FindInSphere(found, sphere);
        check(found.empty(), "nothing is left where they started");
    }
    std::fprintf(stderr, "%s\n", failures == 0 ? "engine world ran" : "engine world failed");
    std::fflush(stderr);
    return failures;
}

TEST(EngineWorldRegistrationDeathTest, HundredUpdatesThroughTheTaskExecutor) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(RunEngineWorld() == 0 ? 0 : 1), ::testing::ExitedWithCode(0), "engine world ran");
}

} // namespace EngineWorldRegistrationTest
