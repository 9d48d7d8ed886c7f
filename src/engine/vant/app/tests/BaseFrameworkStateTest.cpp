#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "engine/vant/app/framework/ControllerDeviceChangedEvent.h"
#include "engine/vant/app/framework/RenderingState.h"
#include "engine/vant/app/framework/port/GuiScenePort.h"
#include "engine/vant/app/framework/port/NullGraphicsScenePort.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "engine/vant/app/tests/AppTestSupport.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/event/EventBus.h"

namespace {

using AppTest::EventLog;
using AppTest::WaitUntil;

class FakeGuiScene final : public Vant::GuiScenePort {
public:
    explicit FakeGuiScene(EventLog* log) : m_log(log) {}
    ~FakeGuiScene() override { m_log->Add("gui scene released"); }
    void OnControllerDeviceChanged(std::uint8_t deviceKind) override {
        std::lock_guard<std::mutex> guard(mutex);
        kinds.push_back(deviceKind);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<int> Kinds() const {
        std::lock_guard<std::mutex> guard(mutex);
        return kinds;
    }

    std::vector<int> kinds;
    std::vector<std::thread::id> threads;
    mutable std::mutex mutex;

private:
    EventLog* m_log;
};

class LoggedGraphicsScene final : public Vant::GraphicsScenePort {
public:
    explicit LoggedGraphicsScene(EventLog* log) : m_log(log) {}
    ~LoggedGraphicsScene() override { m_log->Add("graphics scene released"); }
    bool HasFrame() const override { return false; }
    void Stop() override {}
    void SetInterpolationDelay(float) override {}
    std::uint32_t GetGuiSlot() const override { return 0; }

private:
    EventLog* m_log;
};

// A GUI state that takes rendering access `acquisitions` times as it enters.
class GuiState : public Vant::BaseFrameworkState {
public:
    GuiState(EventLog* log, int acquisitions) : m_acquisitions(acquisitions) {
        m_guiScene = Vant::MakeShared<FakeGuiScene>(Vant::GetAllocatorCore(), log);
        m_graphicsScene = Vant::MakeShared<LoggedGraphicsScene>(Vant::GetAllocatorCore(), log);
        SetUpdateRate(1000.0f);
    }

    std::int32_t OnEnter() override {
        enterThread = std::this_thread::get_id();
        for (int i = 0; i < m_acquisitions; ++i)
            OnRenderingAccessAcquired();
        entered = true;
        return 0;
    }

    FakeGuiScene& Scene() { return static_cast<FakeGuiScene&>(*m_guiScene); }

    std::thread::id enterThread;
    std::atomic<bool> entered{false};

private:
    int m_acquisitions;
};

TEST(BaseFrameworkState, DeviceChangesReachTheGuiSceneOnTheStateThreadOncePerAcquisition) {
    EventLog log;
    auto state = Vant::MakeShared<GuiState>(Vant::GetAllocatorCore(), &log, 2);
    {
        Vant::AppMsm msm;
        msm.Push(state);
        msm.Update(0.0f);
        ASSERT_TRUE(WaitUntil([&] { return state->entered.load(); }));

        const Vant::ControllerDeviceChangedEvent events[2] = {{1}, {2}};
        msm.GetEventBus().Post<Vant::ControllerDeviceChangedEvent>({}, events, 2);
        msm.Update(0.0f);
        // Release does not unsubscribe: a second acquisition hears every event twice.
        ASSERT_TRUE(WaitUntil([&] { return state->Scene().Kinds().size() == 4; }));
        EXPECT_EQ(state->Scene().Kinds(), (std::vector<int>{1, 1, 2, 2}));
        std::lock_guard<std::mutex> guard(state->Scene().mutex);
        for (std::thread::id thread : state->Scene().threads)
            EXPECT_EQ(thread, state->enterThread);
    }
    state.reset();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"gui scene released", "graphics scene released"}));
}

TEST(BaseFrameworkState, FrameworkStatesNameThemselves) {
    EXPECT_STREQ(Vant::BaseFrameworkState().GetTypeName(), "BaseFrameworkState");
    EXPECT_EQ(Vant::BaseFrameworkState().GetTypeHash(), Vant::MakeTypeHash("BaseFrameworkState"));
    EXPECT_STREQ(Vant::RenderingState(nullptr).GetTypeName(), "RenderingState");
    EXPECT_STREQ(Vant::AppState().GetTypeName(), "AppState");
}

} // namespace
