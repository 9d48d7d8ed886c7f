#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/vant/entity/InOrderWorldExecutor.h"
#include "engine/vant/entity/LambdaSystem.h"
#include "engine/vant/entity/World.h"
#include "marrowlance/app/GameplayState.h"
#include "marrowlance/app/SynchronizeExecutor.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/UniquePtr.h"

namespace SynchronizeExecutorTest {

// Stands for the graphics synchronisation system: it is found by this class name.
class GraphicsSynchronizeSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(GraphicsSynchronizeSystem)
};

// A world with the two systems the executor draws on; each task appends its name to `trace`.
struct SyncWorld {
    explicit SyncWorld(bool withPauseTask = true, bool withGraphics = true, bool withState = true) {
        if (withState) {
            Vant::SharedPtr<Vant::System> state = Vant::MakeShared<Vant::System>(Vant::GetAllocatorCore());
            Vant::System* added = state.get();
            world.AddSystem(std::move(state));
            AddTask(*added, "sync_gui");
            if (withPauseTask)
                AddTask(*added, "sync_gui_pause");
        }
        if (withGraphics) {
            Vant::SharedPtr<Vant::System> graphics =
                Vant::MakeShared<GraphicsSynchronizeSystem>(Vant::GetAllocatorCore());
            Vant::System* added = graphics.get();
            world.AddSystem(std::move(graphics));
            AddTask(*added, "wait_for_lock");
            AddTask(*added, "synchronize");
        }
    }

    void AddTask(Vant::System& parent, const char* name) {
        parent.AddSubSystem(Vant::MakeUnique<Vant::LambdaSystem>(
            Vant::GetAllocatorCore(), name, [this, name](float) { trace += name + std::string(" "); }));
    }

    Vant::World world;
    std::string trace;
};

} // namespace SynchronizeExecutorTest

// The GUI task is the pause one only for the given state's own third slot; the run list holds the GUI
// task and then "synchronize", run in that order.
TEST(SynchronizeExecutor, SlotTable) {
    using SynchronizeExecutorTest::SyncWorld;
    struct Case {
        const char* name;
        bool withState;
        bool otherStatesSlot;
        int slot;
        const char* guiTask;
    };
    const Case cases[] = {
        {"gameplay slot", true, false, 0, "sync_gui"},
        {"inventory slot", true, false, 1, "sync_gui"},
        {"pause slot", true, false, 2, "sync_gui_pause"},
        {"no state, third slot", false, false, 2, "sync_gui"},
        {"another state's third slot", true, true, 2, "sync_gui"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncWorld sync;
        Marrowlance::GameplayState state;
        Marrowlance::GameplayState other;
        Marrowlance::GameplayState& owner = c.otherStatesSlot ? other : state;
        Marrowlance::GameplayState::WorldSlot& slot = owner.GetWorldSlot(c.slot);
        slot.world = &sync.world;
        Vant::SharedPtr<Vant::InOrderWorldExecutor> executor =
            Marrowlance::CreateSynchronizeExecutor(c.withState ? &state : nullptr, slot);
        ASSERT_EQ(executor->GetSystems().size(), 2u);
        EXPECT_STREQ(executor->GetSystems()[0]->GetTaskName(), c.guiTask);
        EXPECT_STREQ(executor->GetSystems()[1]->GetTaskName(), "synchronize");
        executor->Execute(0.1f);
        EXPECT_EQ(sync.trace, std::string(c.guiTask) + " synchronize ");
    }
}

// A missing world, system or task ends the program at build, not at the first run.
TEST(SynchronizeExecutorDeathTest, MissingPartsNameWhatIsMissing) {
    using SynchronizeExecutorTest::SyncWorld;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::function<void()> build;
        const char* message;
    };
    const Case cases[] = {
        {"no world",
         [] {
             Marrowlance::GameplayState state;
             Marrowlance::CreateSynchronizeExecutor(&state, state.GetWorldSlot(0));
         },
         "the slot has no world"},
        {"no graphics synchronisation",
         [] {
             SyncWorld sync(true, false);
             Marrowlance::GameplayState state;
             state.GetWorldSlot(0).world = &sync.world;
             Marrowlance::CreateSynchronizeExecutor(&state, state.GetWorldSlot(0));
         },
         "the world has no `GraphicsSynchronizeSystem`"},
        {"no gameplay-state system",
         [] {
             SyncWorld sync(true, true, false);
             Marrowlance::GameplayState state;
             state.GetWorldSlot(0).world = &sync.world;
             Marrowlance::CreateSynchronizeExecutor(&state, state.GetWorldSlot(0));
         },
         "the world has no `System`"},
        {"no pause task",
         [] {
             SyncWorld sync(false);
             Marrowlance::GameplayState state;
             state.GetWorldSlot(2).world = &sync.world;
             Marrowlance::CreateSynchronizeExecutor(&state, state.GetWorldSlot(2));
         },
         "`System` has no task \"sync_gui_pause\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.build(), c.message);
    }
}
