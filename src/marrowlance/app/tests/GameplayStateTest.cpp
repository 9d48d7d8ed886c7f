#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/vant/app/framework/ControllerDeviceChangedEvent.h"
#include "engine/vant/app/framework/FrameTimeTracker.h"
#include "engine/vant/app/framework/Framework.h"
#include "engine/vant/app/framework/RenderingAccess.h"
#include "engine/vant/app/framework/RenderingState.h"
#include "engine/vant/app/framework/RenderingStateCmd.h"
#include "engine/vant/app/framework/port/GraphicsScenePort.h"
#include "engine/vant/app/framework/port/GuiScenePort.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/gui/GuiSceneState.h"
#include "marrowlance/app/GameplayState.h"
#include "marrowlance/events/StartupResourcesInitializedEvent.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Profiler.h"
#include "vuz/vant/base/ProfilerPlugin.h"
#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/event/WorldEventNode.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace GameplayStateTest {

// Keeps the "LogicUpdate" plots; added once and kept for the process, as plug-ins are.
struct LogicPlotRecorder final : Vant::ProfilerPlugin {
    void BeginFrame(const char*) override {}
    void EndFrame(const char*) override {}
    void BeginThreadFrame(const char*) override {}
    void EndThreadFrame(const char*) override {}
    void BeginScope(const char*, std::uint32_t) override {}
    void EndScope(const char*) override {}
    void Plot(const char* name, float value, std::uint32_t flags) override {
        if (std::string(name) == "LogicUpdate")
            plots.push_back({value, flags});
    }
    std::vector<std::pair<float, std::uint32_t>> plots;
};

LogicPlotRecorder& Recorder() {
    static LogicPlotRecorder* recorder = [] {
        auto* made = new LogicPlotRecorder;
        Vant::Profiler::AddPlugin(made);
        return made;
    }();
    return *recorder;
}

std::size_t CountDeviceChanges(Vant::World& world) {
    std::size_t count = 0;
    for (const Vant::PendingEvent& pending : world.GetEntityEventBus().GetSystemBus().GetPending())
        count += pending.typeId == Vant::EventTypeIdOf<Vant::ControllerDeviceChangedEvent>();
    return count;
}

TEST(GameplayState, ADeviceChangeReachesEachWorldOnce) {
    struct Case {
        const char* name;
        int slots[3]; // index of the world in each slot, -1 for none
        std::size_t perWorld[2];
    };
    const Case cases[] = {
        {"three worlds, two slots sharing", {0, 1, 0}, {1, 1}},
        {"before the worlds are made", {-1, -1, -1}, {0, 0}},
        {"only the second", {-1, 1, -1}, {0, 1}},
        {"one world everywhere", {0, 0, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vant::World worlds[2];
        Marrowlance::GameplayState state;
        for (int i = 0; i < Marrowlance::GameplayState::kWorldSlotCount; ++i)
            state.GetWorldSlot(i).world = c.slots[i] < 0 ? nullptr : &worlds[c.slots[i]];
        Vant::ControllerDeviceChangedEvent event{2};
        state.OnControllerDeviceChangedEvent(event);
        EXPECT_EQ(CountDeviceChanges(worlds[0]), c.perWorld[0]);
        EXPECT_EQ(CountDeviceChanges(worlds[1]), c.perWorld[1]);
    }
}

struct RecordingGuiScene final : Vant::GuiScenePort {
    void OnControllerDeviceChanged(std::uint8_t kind) override { kinds.push_back(kind); }
    std::vector<int> kinds;
};

// Stepped by the machine's update on the test's thread, with a GUI scene of the test's.
class SteppedGameplayState final : public Marrowlance::GameplayState {
public:
    explicit SteppedGameplayState(Vant::SharedPtr<Vant::GuiScenePort> gui) {
        SetMainThread(true);
        m_guiScene = std::move(gui);
    }
    void AcquiredRendering() { OnRenderingAccessAcquired(); }
};

// What a system of the world hears of device changes when the world's buses are updated.
struct WorldDeviceListener {
    explicit WorldDeviceListener(Vant::World& world) {
        Vant::WorldEventNode::AttachToBus(&world.GetEntityEventBus(), &node);
        node.Subscribe<Vant::ControllerDeviceChangedEvent>(
            [this](Vant::ControllerDeviceChangedEvent& event) { kinds.push_back(event.m_deviceKind); });
    }
    Vant::WorldEventNode node;
    std::vector<int> kinds;
};

TEST(GameplayState, DeviceChangesDeliveredBeforeAStepReachEachWorldOnceInDeliveryOrder) {
    Vant::World shared, inventory;
    WorldDeviceListener sharedListener(shared), inventoryListener(inventory);
    auto gui = Vant::MakeShared<RecordingGuiScene>(Vant::GetAllocatorCore());
    RecordingGuiScene* guiSeen = gui.get();
    auto state = Vant::MakeShared<SteppedGameplayState>(Vant::GetAllocatorCore(), gui);
    state->GetWorldSlot(0).world = &shared;
    state->GetWorldSlot(1).world = &inventory;
    state->GetWorldSlot(2).world = &shared;
    // Once rendering is acquired the base would subscribe a second handler for the GUI scene.
    state->AcquiredRendering();
    {
        Vant::AppMsm msm;
        msm.Push(state);
        msm.Update(0.0f);
        const Vant::ControllerDeviceChangedEvent changes[3] = {{2}, {1}, {2}};
        msm.GetEventBus().Post<Vant::ControllerDeviceChangedEvent>({}, changes, 3);
        EXPECT_TRUE(guiSeen->kinds.empty()) << "nothing runs on the posting thread";
        for (int i = 0; i < 4; ++i)
            msm.Update(0.0f);
        msm.Shutdown();
    }
    shared.GetEntityEventBus().Update(0.0f);
    inventory.GetEntityEventBus().Update(0.0f);
    const std::vector<int> expected{2, 1, 2};
    EXPECT_EQ(sharedListener.kinds, expected) << "slots 0 and 2 share the world: once per change";
    EXPECT_EQ(inventoryListener.kinds, expected);
    EXPECT_EQ(guiSeen->kinds, (std::vector<int>{2, 2, 1, 2})) << "the entry's notice of the device in use first";
}

TEST(GameplayState, ALogicStepPublishesItsTimeOnTheTrackerAndTheProfiler) {
    LogicPlotRecorder& recorder = Recorder();
    recorder.plots.clear();
    Vant::FrameTimeTracker& tracker = Vant::FrameTimeTracker::GetInstance();
    tracker.RemoveLine(Marrowlance::GameplayState::kLogicTimeLine);
    Marrowlance::GameplayState::PublishLogicTime(2.5f);

    struct Line {
        bool found = false;
        std::string format;
        float mean = 0.0f;
    } line;
    tracker.VisitLines(
        [](void* data, std::int32_t id, const char* format, float mean) {
            if (id == Marrowlance::GameplayState::kLogicTimeLine)
                *static_cast<Line*>(data) = Line{true, format, mean};
        },
        &line);
    tracker.RemoveLine(Marrowlance::GameplayState::kLogicTimeLine);
    ASSERT_TRUE(line.found);
    EXPECT_EQ(line.format, "Logic time: %.2f ms");
    EXPECT_FLOAT_EQ(line.mean, 2.5f);
    ASSERT_EQ(recorder.plots.size(), 1u);
    EXPECT_FLOAT_EQ(recorder.plots[0].first, 2500.0f);
    EXPECT_EQ(recorder.plots[0].second, 1u);

    recorder.plots.clear();
    Marrowlance::GameplayState::EndLogicStep(nullptr);
    EXPECT_TRUE(recorder.plots.empty()) << "a system without its state publishes nothing";
    Marrowlance::GameplayState state;
    state.StartLogicStep();
    Marrowlance::GameplayState::EndLogicStep(&state);
    tracker.RemoveLine(Marrowlance::GameplayState::kLogicTimeLine);
    ASSERT_EQ(recorder.plots.size(), 1u);
    EXPECT_GE(recorder.plots[0].first, 0.0f);
}

TEST(GameplayState, LeavingTheStartupResourcesStateAnnouncesThemOnce) {
    Vant::EventBus<Vant::FrameworkEventBusTraits> bus;
    Marrowlance::GameplayState detached;
    EXPECT_EQ(Marrowlance::LeaveInitStartupResources(detached), 0) << "no bus: nothing to post to";

    Marrowlance::GameplayState state;
    state.GetEventNode().SetBus(&bus);
    EXPECT_EQ(Marrowlance::LeaveInitStartupResources(state), 0);
    ASSERT_EQ(bus.GetPending().size(), 1u);
    EXPECT_EQ(bus.GetPending()[0].typeId, Vant::EventTypeIdOf<Marrowlance::StartupResourcesInitializedEvent>());
    state.GetEventNode().UnsubscribeAll();
}

// Records the host slot of each GUI frame it builds.
class SlotRecordingGui final : public Vant::GuiScenePort {
public:
    void OnControllerDeviceChanged(std::uint8_t) override {}
    void Update(float, Vant::GuiSceneState& state) override { slots.push_back(state.GetSlotIndex()); }
    std::vector<std::uint32_t> slots;
};

// Frames built into host slot 1.
class SlotOneFrames final : public Vant::GraphicsScenePort {
public:
    bool HasFrame() const override { return false; }
    void Stop() override {}
    void SetInterpolationDelay(float) override {}
    std::uint32_t GetGuiSlot() const override { return 1; }
};

class GraphicsSyncSystem final : public Vant::System {
public:
    const char* GetTypeName() const override { return "GraphicsSynchronizeSystem"; }
    Vant::TypeHash GetTypeHash() const override { return Vant::MakeTypeHash("GraphicsSynchronizeSystem"); }
};

bool WaitForRendering(const Vant::RenderingState& rendering) {
    for (int i = 0; i < 20000; ++i) {
        if (rendering.IsInitialized() && rendering.IsGuiInitialized())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(GameplayState, WorldGuiIsPublishedOnlyOnceRenderingIsReadyAndTheWorldSynchronisesGraphics) {
    Vant::World gameplay, inventory;
    ASSERT_TRUE(gameplay.AddSystem(Vant::MakeShared<GraphicsSyncSystem>(Vant::GetAllocatorCore())));
    auto gui = Vant::MakeShared<SlotRecordingGui>(Vant::GetAllocatorCore());
    auto frames = Vant::MakeShared<SlotOneFrames>(Vant::GetAllocatorCore());
    Marrowlance::GameplayState state;
    Marrowlance::GameplayState::WorldSlot& gameplaySlot = state.GetWorldSlot(0);
    Marrowlance::GameplayState::WorldSlot& inventorySlot = state.GetWorldSlot(1);
    gameplaySlot.world = &gameplay;
    inventorySlot.world = &inventory;
    for (Marrowlance::GameplayState::WorldSlot* slot : {&gameplaySlot, &inventorySlot}) {
        slot->guiContext = gui;
        slot->graphicsScene = frames;
    }

    state.SyncWorldGui(0.1f, gameplaySlot);
    EXPECT_TRUE(gui->slots.empty()) << "no rendering state";
    {
        // Null ports: a compositor graph for every name, no window, no drawing.
        Vant::Framework framework(nullptr, nullptr, Vant::SharedPtr<Vant::AppState>());
        Vant::RenderingState rendering(&framework);
        ASSERT_TRUE(state.AcquireRenderingAccess());
        state.SyncWorldGui(0.1f, gameplaySlot);
        EXPECT_TRUE(gui->slots.empty()) << "the rendering state is not initialised yet";

        rendering.PostInitRenderingState("pbr_compositor", frames, false);
        rendering.PostCommand(Vant::MakeUnique<Vant::InitGuiCmd>(Vant::GetAllocatorCore(), &rendering));
        ASSERT_TRUE(WaitForRendering(rendering));
        state.SyncWorldGui(0.1f, inventorySlot);
        EXPECT_TRUE(gui->slots.empty()) << "a world without graphics synchronisation publishes nothing";
        state.SyncWorldGui(0.1f, gameplaySlot);
        EXPECT_EQ(gui->slots, (std::vector<std::uint32_t>{1})) << "the slot of the frame being built";
        Vant::RenderingAccess::Release(&state);
    }
}

} // namespace GameplayStateTest
