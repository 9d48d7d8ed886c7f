#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/vant/app/msm/AppMsm.h"
#include "engine/vant/app/msm/AppState.h"
#include "engine/vant/app/msm/LockedQueue.h"
#include "engine/vant/app/tests/AppTestSupport.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/event/EventBus.h"

namespace AppTest {
struct Ping {
    int sequence = 0;
};
} // namespace AppTest

VANT_EVENT_GENERATED_ID(AppTest::Ping);

namespace {

using AppTest::EventLog;
using AppTest::ScriptedState;
using AppTest::WaitUntil;
using Vant::AppMsm;
using Vant::AppState;
using Vant::SharedPtr;

using Lines = std::vector<std::string>;

using AppTest::MakeState;

TEST(LockedQueue, HandsValuesOverInOrderAndPopWaitsForAPush) {
    Vant::LockedQueue<int> queue;
    int value = 0;
    EXPECT_FALSE(queue.TryPop(value));
    queue.Push(1);
    queue.Push(2);
    EXPECT_TRUE(queue.TryPop(value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(queue.Pop(), 2);
    EXPECT_TRUE(queue.IsEmpty());

    std::thread producer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        queue.Push(3);
    });
    EXPECT_EQ(queue.Pop(), 3);
    producer.join();
}

TEST(AppMsmOrder, AMainThreadStateEntersInOneUpdateAndStartsInTheNext) {
    EventLog log;
    AppMsm msm;
    auto state = MakeState(&log, "main", true);
    msm.Push(state);
    EXPECT_EQ(msm.GetActiveStateCount(), 0u);

    msm.Update(0.1f);
    EXPECT_EQ(msm.GetActiveStateCount(), 1u);
    EXPECT_TRUE(state->IsActive());
    EXPECT_EQ(state->enters, 0);

    msm.Update(0.2f);
    EXPECT_EQ(state->enters, 1);
    msm.Update(0.3f);
    msm.Update(0.4f);
    EXPECT_EQ(state->Dts(), (std::vector<float>{0.3f, 0.4f}));
    EXPECT_EQ(state->enterThread, std::this_thread::get_id());

    // Finished by itself: OnLeave in its last step, dropped by the next update.
    state->SetRunState(AppState::kLeaving);
    msm.Update(0.5f);
    EXPECT_EQ(state->leaves, 1);
    EXPECT_EQ(msm.GetActiveStateCount(), 1u);
    msm.Update(0.6f);
    EXPECT_EQ(msm.GetActiveStateCount(), 0u);
}

TEST(AppMsmOrder, AStatePushedAndLeftBeforeAnUpdateIsEnteredAndLeftInThatUpdate) {
    EventLog log;
    AppMsm msm;
    auto state = MakeState(&log, "brief");
    msm.Push(state);
    msm.Leave(state); // no thread yet: only queued
    EXPECT_EQ(state->GetRunState(), AppState::kEntering);

    msm.Update(0.0f);
    EXPECT_EQ(msm.GetActiveStateCount(), 0u);
    EXPECT_EQ(state->leaves, 1);
    EXPECT_FALSE(state->IsActive());
    EXPECT_LE(state->enters, 1) << "entered only when its thread began before the stop";
}

TEST(AppMsmOrder, AStateThatFinishesByItselfStaysListedUntilTheNextUpdate) {
    EventLog log;
    AppMsm msm;
    auto state = MakeState(&log, "self");
    state->onUpdate = [&](float) { state->SetRunState(AppState::kLeaving); };
    msm.Push(state);
    msm.Update(0.0f);
    ASSERT_TRUE(WaitUntil([&] { return !state->IsActive(); }));
    EXPECT_EQ(state->leaves, 1);
    EXPECT_NE(state->leaveThread, std::this_thread::get_id());
    EXPECT_EQ(msm.GetActiveStateCount(), 1u);

    msm.Update(0.0f);
    EXPECT_EQ(msm.GetActiveStateCount(), 0u);
    // A later leave of the same object is only dropped.
    msm.Leave(state);
    msm.Update(0.0f);
    EXPECT_EQ(state->leaves, 1);
}

TEST(AppMsmOrder, LeaveFromAnotherThreadReturnsOnceTheStateHasLeft) {
    EventLog log;
    AppMsm msm;
    auto state = MakeState(&log, "left");
    msm.Push(state);
    msm.Update(0.0f);
    ASSERT_TRUE(WaitUntil([&] { return state->enters == 1; }));

    std::thread other([&] { msm.Leave(state); });
    other.join();
    EXPECT_EQ(state->leaves, 1);
    EXPECT_FALSE(state->IsActive());
    EXPECT_EQ(msm.GetActiveStateCount(), 1u);
    msm.Update(0.0f);
    EXPECT_EQ(msm.GetActiveStateCount(), 0u);
}

TEST(AppMsmOrder, AMainThreadStateLeftThroughTheQueueGetsOneMoreStep) {
    EventLog log;
    AppMsm msm;
    auto state = MakeState(&log, "main", true);
    msm.Push(state);
    msm.Update(0.0f);
    msm.Update(0.0f);
    msm.Leave(state);
    msm.Update(0.25f);
    EXPECT_EQ(msm.GetActiveStateCount(), 0u);
    // Its step 1 ran OnUpdate, then step 3 one more.
    EXPECT_EQ(state->Dts(), (std::vector<float>{0.25f, 0.25f}));
    EXPECT_EQ(state->leaves, 0);
}

TEST(AppMsmShutdown, LeavesNewestFirstEachAfterThePreviousHasEnded) {
    EventLog log;
    AppMsm msm;
    auto a = MakeState(&log, "a");
    auto b = MakeState(&log, "b");
    auto c = MakeState(&log, "c");
    std::vector<std::string> activeAtLeave;
    std::mutex mutex;
    auto recordOthers = [&](const char* name) {
        return [&, name] {
            std::lock_guard<std::mutex> guard(mutex);
            activeAtLeave.push_back(std::string(name) + (a->IsActive() ? "A" : "") + (b->IsActive() ? "B" : "") +
                                    (c->IsActive() ? "C" : ""));
        };
    };
    a->onLeave = recordOthers("a:");
    b->onLeave = recordOthers("b:");
    c->onLeave = recordOthers("c:");
    for (const auto& state : {a, b, c}) {
        msm.Push(state);
        msm.Update(0.0f);
    }
    ASSERT_TRUE(WaitUntil([&] { return a->enters + b->enters + c->enters == 3; }));

    msm.Shutdown();
    EXPECT_EQ(msm.GetActiveStateCount(), 0u);
    // Each OnLeave sees the states activated after it gone, those before it still active.
    EXPECT_EQ(activeAtLeave, (std::vector<std::string>{"c:ABC", "b:AB", "a:A"}));
}

TEST(AppMsmShutdown, StatesPushedWhileShuttingDownAreNeverEntered) {
    EventLog log;
    AppMsm msm;
    auto pending = MakeState(&log, "pending");
    auto leaving = MakeState(&log, "leaving");
    auto late = MakeState(&log, "late", true);
    leaving->onLeave = [&] { leaving->GetMsm()->Push(late); };
    msm.Push(leaving);
    msm.Update(0.0f);
    ASSERT_TRUE(WaitUntil([&] { return leaving->enters == 1; }));
    msm.Push(pending); // never updated before the shutdown

    msm.Shutdown();
    EXPECT_EQ(log.Lines(), (Lines{"leaving enter", "leaving leave"}));
    for (const auto& state : {pending, late}) {
        EXPECT_EQ(state->GetMsm(), nullptr);
        EXPECT_FALSE(state->IsActive());
        // Off the bus again: nothing can reach it, and the machine may go before it.
        EXPECT_EQ(state->GetEventNode().GetBus(), nullptr);
    }
}

TEST(AppMsmShutdown, AnEmptyMachineShutsDownAndCanBeDestroyedAfter) {
    EventLog log;
    auto machine = std::make_unique<AppMsm>();
    auto queued = MakeState(&log, "queued");
    machine->Push(queued);
    machine->Shutdown();
    EXPECT_EQ(machine->GetActiveStateCount(), 0u);
    machine.reset();
    EXPECT_EQ(queued->enters, 0);
    EXPECT_EQ(queued->leaves, 0);
}

TEST(AppMsmShutdown, TheDestructorLeavesWhatIsStillActive) {
    EventLog log;
    auto a = MakeState(&log, "a");
    auto b = MakeState(&log, "b", true);
    {
        AppMsm msm;
        msm.Push(a);
        msm.Push(b);
        msm.Update(0.0f);
        ASSERT_TRUE(WaitUntil([&] { return a->enters == 1; }));
    }
    EXPECT_FALSE(a->IsActive());
    EXPECT_EQ(a->leaves, 1);
    // Kept by the test beyond the machine: detached from its bus.
    EXPECT_EQ(a->GetEventNode().GetBus(), nullptr);
    EXPECT_EQ(b->GetEventNode().GetBus(), nullptr);
}

// A state that takes pings from the framework bus.
class PingState : public ScriptedState {
public:
    explicit PingState(EventLog* log) : ScriptedState(log, "ping") {
        onEnter = [this] {
            Subscribe(&PingState::OnPing);
            subscribed = true;
            return 0;
        };
    }

    // Set after the subscription: the enter count is raised before OnEnter's own work runs.
    std::atomic<bool> subscribed{false};

    std::vector<int> Seen() const {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_seen;
    }
    std::thread::id HandlerThread() const {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_handlerThread;
    }

private:
    void OnPing(AppTest::Ping& ping) {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_handlerThread = std::this_thread::get_id();
        m_seen.push_back(ping.sequence);
    }

    mutable std::mutex m_mutex;
    std::vector<int> m_seen;
    std::thread::id m_handlerThread;
};

TEST(AppMsmEvents, EventsDispatchedOnTheMainThreadRunOnTheStateThread) {
    EventLog log;
    AppMsm msm;
    auto state = Vant::MakeShared<PingState>(Vant::GetAllocatorCore(), &log);
    msm.Push(state);
    msm.Update(0.0f);
    ASSERT_TRUE(WaitUntil([&] { return state->subscribed.load(); }));

    const AppTest::Ping pings[3] = {{1}, {2}, {3}};
    msm.GetEventBus().Post<AppTest::Ping>({}, pings, 3);
    msm.Update(0.0f); // dispatches: the handler only queues calls
    ASSERT_TRUE(WaitUntil([&] { return state->Seen().size() == 3; }));
    EXPECT_EQ(state->Seen(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(state->HandlerThread(), state->enterThread);
    EXPECT_NE(state->HandlerThread(), std::this_thread::get_id());

    // After its OnLeave a state gets no more calls run; once dropped it is off the bus.
    msm.Leave(state);
    msm.GetEventBus().Post<AppTest::Ping>({}, pings, 1);
    msm.Update(0.0f);
    EXPECT_EQ(state->Seen().size(), 3u);
    EXPECT_EQ(state->GetEventNode().GetBus(), nullptr);
}

// A state whose handler the test subscribes from outside, as often as it likes.
class ListeningState final : public ScriptedState {
public:
    explicit ListeningState(EventLog* log) : ScriptedState(log, "listening") {}
    void OnPing(AppTest::Ping&) { ++pings; }
    int pings = 0;
};

TEST(AppMsmEvents, AStateDestroyedWhileTheBusDispatchesLeavesNoHandlerBehind) {
    EventLog log;
    AppMsm msm;
    Vant::FrameworkEventBus& bus = msm.GetEventBus();
    auto& pings = bus.GetHandlerStorage().GetOrCreateContainer<AppTest::Ping>();
    std::atomic<bool> stop{false};
    std::atomic<int> updates{0};
    // The main thread's dispatch, going on while states come and go on this thread.
    std::thread dispatcher([&] {
        while (!stop.load()) {
            const AppTest::Ping ping{1};
            bus.Post<AppTest::Ping>({}, &ping, 1);
            bus.Update(0.0f);
            ++updates;
        }
    });
    for (int i = 0; i < 200; ++i) {
        auto state = Vant::MakeShared<ListeningState>(Vant::GetAllocatorCore(), &log);
        state->GetEventNode().SetBus(&bus);
        // Entered twice without leaving the bus: both records belong to the node.
        state->Subscribe(&ListeningState::OnPing);
        state->Subscribe(&ListeningState::OnPing);
        if (i % 50 == 0) {
            ASSERT_TRUE(WaitUntil([&, seen = updates.load()] { return updates.load() > seen + 1; }));
        }
        state.reset(); // its queued calls go only after it has left the bus
        {
            std::lock_guard<Vant::FrameworkEventBus::LockType> guard(bus.GetLock());
            ASSERT_TRUE(pings.GetHandlers().empty()) << i << " left " << pings.GetHandlers().size();
        }
    }
    stop = true;
    dispatcher.join();
    std::lock_guard<Vant::FrameworkEventBus::LockType> guard(bus.GetLock());
    EXPECT_TRUE(pings.GetHandlers().empty()) << "a detached node keeps no record, however often it subscribed";
}

} // namespace
