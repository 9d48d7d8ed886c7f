#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <boost/thread/executors/generic_executor_ref.hpp>
#include <boost/thread/executors/inline_executor.hpp>

#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/InOrderWorldExecutor.h"
#include "engine/vant/entity/TaskWorldExecutor.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "marrowlance/entity/campaign/PauseSystem.h"
#include "marrowlance/entity/gameplay/FrameSyncPointSystems.h"
#include "marrowlance/entity/gameplay/ScheduleSystem.h"
#include "marrowlance/entity/gameplay/ScheduleSystemTyped.h"
#include "marrowlance/entity/gameplay/SystemDependency.h"
#include "marrowlance/entity/loot/LootSystem.h"
#include "marrowlance/entity/player/MechSystem.h"
#include "vuz/vant/base/Allocator.h"

namespace ScheduleSystemTest {

// Stands for any system class: it reports the name it was made with, so the world files it there.
class StandInSystem : public Vant::System {
public:
    explicit StandInSystem(const char* name) : m_name(name) {}
    const char* GetTypeName() const override { return m_name; }
    Vant::TypeHash GetTypeHash() const override { return Vant::MakeTypeHash(m_name); }

private:
    const char* m_name;
};

Vant::System* AddStandIn(Vant::World& world, const char* name) {
    Vant::SharedPtr<Vant::System> system = Vant::MakeShared<StandInSystem>(Vant::GetAllocatorCore(), name);
    Vant::System* added = system.get();
    EXPECT_TRUE(world.AddSystem(std::move(system))) << name;
    return added;
}

// Nothing is run here: the task executors only need somewhere to run.
struct InlineTaskExecutor : Vant::TaskWorldExecutor {
    InlineTaskExecutor() : Vant::TaskWorldExecutor(Reference()) {}
    static boost::executors::generic_executor_ref Reference() {
        static boost::executors::inline_executor executor;
        return boost::executors::generic_executor_ref(executor);
    }
};

// Keeps what each scheduling asked of the executor.
class RecordingExecutor : public Vant::WorldExecutor {
public:
    struct Call {
        Vant::System* system;
        bool listed;
        std::vector<Vant::System*> dependencies;
    };

    void AddSystem(Vant::System* system) override { calls.push_back({system, false, {}}); }
    void AddSystemWithDependencies(Vant::System* system, Vant::Vector<Vant::System*> dependencies) override {
        calls.push_back({system, true, std::vector<Vant::System*>(dependencies.begin(), dependencies.end())});
    }
    void Execute(float) override {}

    std::vector<Call> calls;
};

std::vector<Vant::System*> DependenciesOf(const Vant::TaskWorldExecutor& executor, const Vant::System* system) {
    for (const Vant::TaskWorldExecutor::SystemRecord& record : executor.GetRecords())
        if (record.system == system)
            return std::vector<Vant::System*>(record.dependencies.begin(), record.dependencies.end());
    ADD_FAILURE() << "no task for " << system->GetTypeName();
    return {};
}

} // namespace ScheduleSystemTest

// Every row, each in a world of its own: a chained row waits on the task added just before it, a
// row with a dependency on that system's task only; a routed row's commands go to a buffer that the
// end-of-frame sync point holds for it.
TEST(ScheduleSystem, EveryRowOnATaskExecutor) {
    using namespace ScheduleSystemTest;
    int chained = 0, waiting = 0, routed = 0, inventory = 0;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Marrowlance::ScheduleRows::kRowCount; ++i) {
        const Marrowlance::ScheduledSystemRow& row = Marrowlance::ScheduleRows::kRows[i];
        SCOPED_TRACE(row.system);
        names.push_back(row.system);
        chained += row.dependency == nullptr;
        waiting += row.dependency != nullptr && !row.endFrameBuffer;
        routed += row.endFrameBuffer;
        inventory += row.world == Marrowlance::ScheduledWorld::Inventory;
        EXPECT_TRUE(row.dependency || !row.endFrameBuffer) << "routed without a dependency";

        Vant::World world;
        auto* endFrame = world.CreateSystem<Marrowlance::EndFrameSyncPointSystem>();
        Vant::System* dependency = row.dependency ? AddStandIn(world, row.dependency) : nullptr;
        Vant::System* previous = AddStandIn(world, "PreviousTaskSystem");
        Vant::System* system = AddStandIn(world, row.system);
        InlineTaskExecutor executor;
        if (dependency)
            executor.AddSystem(dependency);
        executor.AddSystem(previous);
        Marrowlance::ScheduleSystem(world, executor, row.system);

        ASSERT_EQ(executor.GetRecords().back().system, system);
        EXPECT_EQ(DependenciesOf(executor, system), std::vector<Vant::System*>{dependency ? dependency : previous});
        ASSERT_EQ(endFrame->GetBuffers().size(), row.endFrameBuffer ? 1u : 0u);
        if (row.endFrameBuffer) {
            EXPECT_EQ(endFrame->GetBuffers()[0].system, system);
            EXPECT_EQ(&system->GetCommandBuffer(), endFrame->GetBuffers()[0].buffer.get());
        } else {
            EXPECT_EQ(&system->GetCommandBuffer(), &system->GetOwnCommandBuffer());
        }
    }
    EXPECT_EQ(names.size(), 87u);
    EXPECT_EQ(chained, 56);
    EXPECT_EQ(waiting, 17);
    EXPECT_EQ(routed, 14);
    EXPECT_EQ(inventory, 2);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a class with two rows";
}

// A chained call on a fresh executor waits on nothing; one with a dependency does not wait on the
// task before it; the next chained one waits on the dependency form's task, not on the one before.
TEST(ScheduleSystem, ChainsAndDependenciesInCallOrder) {
    using namespace ScheduleSystemTest;
    Vant::World world;
    world.CreateSystem<Marrowlance::EndFrameSyncPointSystem>();
    Vant::System* startFrame = AddStandIn(world, "StartFrameSyncPointSystem");
    Vant::System* aiUnits = AddStandIn(world, "AIUnitsSystem");
    Vant::System* wave = AddStandIn(world, "WaveSystem");
    Vant::System* aiWave = AddStandIn(world, "AIWaveMovementSystem");
    const char* const order[] = {"AIUnitsSystem", "WaveSystem", "AIWaveMovementSystem"};

    RecordingExecutor recorder;
    recorder.AddSystem(startFrame);
    for (const char* name : order)
        Marrowlance::ScheduleSystem(world, recorder, name);
    ASSERT_EQ(recorder.calls.size(), 4u);
    EXPECT_FALSE(recorder.calls[1].listed);
    EXPECT_TRUE(recorder.calls[2].listed);
    EXPECT_EQ(recorder.calls[2].dependencies, std::vector<Vant::System*>{startFrame});
    EXPECT_FALSE(recorder.calls[3].listed);

    InlineTaskExecutor fresh;
    Marrowlance::ScheduleSystem(world, fresh, "AIUnitsSystem");
    EXPECT_TRUE(DependenciesOf(fresh, aiUnits).empty());

    InlineTaskExecutor graph;
    graph.AddSystem(startFrame);
    for (const char* name : order)
        Marrowlance::ScheduleSystem(world, graph, name);
    EXPECT_EQ(DependenciesOf(graph, aiUnits), std::vector<Vant::System*>{startFrame});
    EXPECT_EQ(DependenciesOf(graph, wave), std::vector<Vant::System*>{startFrame});
    EXPECT_EQ(DependenciesOf(graph, aiWave), std::vector<Vant::System*>{wave});
}

// An in-order executor runs the systems in call order whatever the form; routing still happens.
TEST(ScheduleSystem, InOrderExecutorKeepsCallOrderAndRoutes) {
    using namespace ScheduleSystemTest;
    Vant::World world;
    auto* endFrame = world.CreateSystem<Marrowlance::EndFrameSyncPointSystem>();
    AddStandIn(world, "MiddleFrameSyncPointSystem");
    AddStandIn(world, "StartFrameSyncPointSystem");
    const char* const order[] = {"StunSystem", "AIUnitsSystem", "WindSystem", "WaveSystem", "PlanetSystem"};
    std::vector<Vant::System*> expected;
    for (const char* name : order)
        expected.push_back(AddStandIn(world, name));
    Vant::InOrderWorldExecutor executor;
    for (const char* name : order)
        Marrowlance::ScheduleSystem(world, executor, name);
    EXPECT_EQ(std::vector<Vant::System*>(executor.GetSystems().begin(), executor.GetSystems().end()), expected);
    ASSERT_EQ(endFrame->GetBuffers().size(), 2u);
    EXPECT_EQ(endFrame->GetBuffers()[0].system, expected[0]);
    EXPECT_EQ(endFrame->GetBuffers()[1].system, expected[3]);
}

// Routed systems' commands wait for the end-of-frame sync point, which plays them back at its update.
TEST(ScheduleSystem, RoutedCommandsWaitForTheEndOfFrame) {
    using namespace ScheduleSystemTest;
    Vant::World world;
    auto* endFrame = world.CreateSystem<Marrowlance::EndFrameSyncPointSystem>();
    AddStandIn(world, "StartFrameSyncPointSystem");
    Vant::System* wave = AddStandIn(world, "WaveSystem");
    Vant::System* spawner = AddStandIn(world, "SpawnerSystem");
    RecordingExecutor executor;
    Marrowlance::ScheduleSystem(world, executor, "WaveSystem");
    Marrowlance::ScheduleSystem(world, executor, "SpawnerSystem");
    const Vant::Entity first = world.CreateEntity();
    const Vant::Entity second = world.CreateEntity();
    wave->GetCommandBuffer().DestroyEntity(first);
    spawner->GetCommandBuffer().DestroyEntity(second);
    wave->PostUpdate();
    spawner->PostUpdate();
    EXPECT_TRUE(world.IsAlive(first));
    EXPECT_TRUE(world.IsAlive(second));
    endFrame->Update(0.0f);
    EXPECT_FALSE(world.IsAlive(first));
    EXPECT_FALSE(world.IsAlive(second));
}

// The typed form files the classes' own systems with their rows' forms.
TEST(ScheduleSystem, TypedFormUsesTheClassRow) {
    using namespace ScheduleSystemTest;
    Vant::World world;
    auto* mech = world.CreateSystem<Marrowlance::MechSystem>(nullptr, nullptr, 1u);
    auto* loot = world.CreateSystem<Marrowlance::LootSystem>(1u);
    auto* pause = world.CreateSystem<Marrowlance::PauseSystem>();
    RecordingExecutor executor;
    Marrowlance::ScheduleSystem<Marrowlance::PauseSystem>(world, executor);
    Marrowlance::ScheduleSystem<Marrowlance::LootSystem>(world, executor);
    ASSERT_EQ(executor.calls.size(), 2u);
    EXPECT_EQ(executor.calls[0].system, pause);
    EXPECT_FALSE(executor.calls[0].listed);
    EXPECT_EQ(executor.calls[1].system, loot);
    EXPECT_EQ(executor.calls[1].dependencies, std::vector<Vant::System*>{mech});
    EXPECT_STREQ(loot->GetTaskName(), "LootSystem");
}

// Lists keep every append in order, duplicates included; ScheduleTasks removes those.
TEST(ScheduleSystem, DependencyListsKeepAppendOrder) {
    Vant::World world;
    auto* mech = world.CreateSystem<Marrowlance::MechSystem>(nullptr, nullptr, 1u);
    auto* middle = world.CreateSystem<Marrowlance::MiddleFrameSyncPointSystem>();
    Vant::Vector<Vant::System*> list;
    list.reserve(2);
    Marrowlance::AddSystemDependency<Marrowlance::MiddleFrameSyncPointSystem>(world, list);
    Marrowlance::AddSystemDependency<Marrowlance::MechSystem>(world, list);
    Marrowlance::AddSystemDependency<Marrowlance::MechSystem>(world, list);
    EXPECT_EQ(std::vector<Vant::System*>(list.begin(), list.end()), (std::vector<Vant::System*>{middle, mech, mech}));
}

// A build that would leave a task unordered, or crash at the first run, ends the program naming the class.
TEST(ScheduleSystemDeathTest, BrokenBuildsNameTheClass) {
    using namespace ScheduleSystemTest;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::function<void()> build;
        const char* message;
    };
    const Case cases[] = {
        {"no system",
         [] {
             Vant::World world;
             RecordingExecutor executor;
             Marrowlance::ScheduleSystem(world, executor, "AIUnitsSystem");
         },
         "cannot schedule `AIUnitsSystem`: the world has no such system"},
        {"no dependency",
         [] {
             Vant::World world;
             AddStandIn(world, "LootSystem");
             RecordingExecutor executor;
             Marrowlance::ScheduleSystem(world, executor, "LootSystem");
         },
         "cannot schedule `LootSystem`: the world has no `MechSystem` to wait for"},
        {"dependency without a task",
         [] {
             Vant::World world;
             AddStandIn(world, "LootSystem");
             AddStandIn(world, "MechSystem");
             InlineTaskExecutor executor;
             Marrowlance::ScheduleSystem(world, executor, "LootSystem");
         },
         "cannot schedule `LootSystem`: the executor has no task of `MechSystem` yet"},
        {"no end-of-frame sync point",
         [] {
             Vant::World world;
             AddStandIn(world, "WaveSystem");
             AddStandIn(world, "StartFrameSyncPointSystem");
             RecordingExecutor executor;
             Marrowlance::ScheduleSystem(world, executor, "WaveSystem");
         },
         "cannot schedule `WaveSystem`: the world has no `EndFrameSyncPointSystem`"},
        {"no row",
         [] {
             Vant::World world;
             RecordingExecutor executor;
             Marrowlance::ScheduleSystem(world, executor, "GuiSystem");
         },
         "cannot schedule `GuiSystem`: the class has no scheduling row"},
        {"dependency list",
         [] {
             Vant::World world;
             Vant::Vector<Vant::System*> list;
             Marrowlance::AddSystemDependency<Marrowlance::MechSystem>(world, list);
         },
         "the world has no `MechSystem` for a task to wait for"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.build(), c.message);
    }
}
