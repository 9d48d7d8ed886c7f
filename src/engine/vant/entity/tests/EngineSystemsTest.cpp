#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/EntityBlueprintResourcePlugin.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "engine/vant/entity/affector/Affector.h"
#include "engine/vant/entity/affector/AffectorComponent.h"
#include "engine/vant/entity/affector/AffectorLambda.h"
#include "engine/vant/entity/affector/AffectorSystem.h"
#include "engine/vant/entity/blueprint/BlueprintReloadSystem.h"
#include "engine/vant/entity/debug/DebugSystem.h"
#include "engine/vant/entity/tests/CountingAffector.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "engine/vant/entity/transform/SkeletonSystem.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/resource/ResourcePlugin.h"

namespace EngineSystemsTest {

using Vant::Entity;
using Vant::World;

struct EngineTestWorld {
    World world{Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}};
};

using AffectorTestSupport::CountingAffector;

int UpdatesOf(const Vant::Affector& affector) {
    return static_cast<const CountingAffector*>(affector.GetLambda())->updates;
}

} // namespace EngineSystemsTest

// Every entity's affectors run once per update with the step; finished ones that asked to go are
// dropped, the others stay. A world without the component type updates without complaint.
TEST(EngineSystems, AffectorSystemRunsEveryEntitysAffectors) {
    using namespace EngineSystemsTest;
    AffectorTestSupport::FileCountingAffector();
    EngineTestWorld bare;
    bare.world.CreateSystem<Vant::AffectorSystem>()->Update(0.1f);

    EngineTestWorld setup;
    World& world = setup.world;
    world.CreateComponentManager<Vant::AffectorComponent>();
    auto* system = world.CreateSystem<Vant::AffectorSystem>();
    CountingAffector once;
    CountingAffector thrice;
    thrice.finishAfter = 3;
    std::vector<Entity> entities;
    for (int i = 0; i < 3; ++i) {
        const Entity e = world.CreateEntity();
        Vant::AffectorComponent component;
        component.AddAffector(once).SetFlag(Vant::Affector::kRemoveWhenFinished, true);
        component.AddAffector(thrice);
        world.AddComponent<Vant::AffectorComponent>(e, component);
        entities.push_back(e);
    }

    system->Update(0.25f);
    system->Update(0.25f);
    for (const Entity e : entities) {
        const auto* component = world.GetComponent<Vant::AffectorComponent>(e);
        ASSERT_NE(component, nullptr);
        ASSERT_EQ(component->affectors.size(), 1u) << "the finished one that asked to go is gone";
        EXPECT_EQ(UpdatesOf(component->affectors[0]), 2);
        EXPECT_FLOAT_EQ(static_cast<const CountingAffector*>(component->affectors[0].GetLambda())->seconds, 0.5f);
    }
}

// The group adopts its four tasks in order; the last places skeletons after the transforms.
TEST(EngineSystems, SkeletonSystemAdoptsItsFourTasksInOrder) {
    using namespace EngineSystemsTest;
    EngineTestWorld setup;
    World& world = setup.world;
    auto* skeleton = world.CreateSystem<Vant::SkeletonSystem>();
    const auto& tasks = skeleton->GetSubSystems();
    ASSERT_EQ(tasks.size(), 4u);
    std::vector<std::string> named;
    for (const auto& task : tasks)
        named.emplace_back(task->GetTaskName());
    EXPECT_EQ(named, (std::vector<std::string>{"SkeletonResourceModificationDetectionSystem", "update_animations",
                                               "update_relative_transforms", "update_world_transforms"}));
    EXPECT_EQ(skeleton->FindSubSystem("update_relative_transforms", true), tasks[2].get());
    EXPECT_NE(world.GetEcs().FindComponentManager(Vant::TypeHashOf<Vant::SkeletonComponent>()), nullptr);
    EXPECT_NE(world.GetEcs().FindComponentManager(Vant::TypeHashOf<Vant::TransformComponent>()), nullptr);

    const Vant::ComponentMask skeletons = world.MakeSignature<Vant::SkeletonComponent>();
    for (const auto& task : tasks) {
        EXPECT_EQ(task->GetWorld(), &world);
        EXPECT_EQ(task->GetParent(), skeleton);
        EXPECT_EQ(task->GetWriteMask(), skeletons) << task->GetTaskName();
    }
    ASSERT_EQ(tasks[3]->GetDependencyNames().size(), 1u);
    EXPECT_EQ(std::string(tasks[3]->GetDependencyNames()[0].c_str()), "TransformSystem");
    EXPECT_EQ(tasks[3]->GetReadMask(), world.MakeSignature<Vant::TransformComponent>());
    EXPECT_TRUE(tasks[2]->GetDependencyNames().empty());
}

// The reload system hears the blueprint plugin from its Init until it is destroyed, and keeps
// what it heard, oldest first, until taken. Without a resource manager it stays deaf.
TEST(EngineSystems, BlueprintReloadSystemListensWhileItLives) {
    using namespace EngineSystemsTest;
    {
        EngineTestWorld setup;
        World& world = setup.world;
        auto* deaf = world.CreateSystem<Vant::BlueprintReloadSystem>();
        EXPECT_FALSE(deaf->IsListening());
        EXPECT_EQ(deaf->GetExtraComponents(), Vant::ComponentMask());
    }

    Vant::ResourceManager manager;
    Vant::ResourcePlugin* plugin =
        manager.AddPlugin(Vant::MakeUnique<Vant::EntityBlueprintResourcePlugin>(Vant::GetAllocatorCore()));
    const bool pluginHadListeners = plugin->HasListeners();
    Vant::ResourceManager::SetInstance(&manager);
    {
        EngineTestWorld setup;
        World& world = setup.world;
        auto* reload = world.CreateSystem<Vant::BlueprintReloadSystem>();
        EXPECT_TRUE(reload->IsListening());
        EXPECT_TRUE(plugin->HasListeners());

        Vant::ResourceManagerListener& heard = *reload;
        const Vant::SharedPtr<Vant::Resource> first, second, third;
        heard.OnResourceReplaced(first, second);
        heard.OnResourceReplaced(second, third);
        std::deque<Vant::BlueprintReloadSystem::Replacement> taken = reload->TakeReplacements();
        EXPECT_EQ(taken.size(), 2u);
        EXPECT_TRUE(reload->TakeReplacements().empty()) << "taken once";
    }
    EXPECT_EQ(plugin->HasListeners(), pluginHadListeners) << "the destroyed system is no longer told";
    Vant::ResourceManager::SetInstance(nullptr);
}

TEST(EngineSystems, DebugSystemStartsWithNothingPicked) {
    using namespace EngineSystemsTest;
    EngineTestWorld setup;
    World& world = setup.world;
    auto* debug = world.CreateSystem<Vant::DebugSystem>();
    EXPECT_EQ(debug->GetSelected(), -1);
    for (int i = 0; i < Vant::DebugSystem::kCommandCount; ++i)
        EXPECT_EQ(debug->GetCommand(i).get(), nullptr);
    EXPECT_EQ(debug->GetPhysicsVisualizer().get(), nullptr);
    EXPECT_EQ(debug->GetSpacialSoundGui().get(), nullptr);
}
