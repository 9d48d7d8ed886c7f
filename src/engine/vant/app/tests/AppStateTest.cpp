#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/vant/app/msm/AppMsm.h"
#include "engine/vant/app/msm/AppState.h"
#include "engine/vant/app/tests/AppTestSupport.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SharedPtr.h"

namespace {

using AppTest::EventLog;
using AppTest::FakeClock;
using AppTest::Gate;
using AppTest::ScriptedState;
using AppTest::WaitUntil;
using Vant::AppState;

using AppTest::kMillisecond;

TEST(AppStateRunState, ChangesOnlyForwardExceptFromEntering) {
    struct Row {
        std::int32_t from;
        std::int32_t value;
        std::int32_t expected;
    };
    const Row rows[] = {
        {0, 0, 0}, {0, 1, 1},  {0, 2, 2}, // entering takes any value
        {1, 0, 1}, {1, 1, 1},  {1, 2, 2}, // running never goes back to entering
        {2, 0, 2}, {2, 1, 2},  {2, 2, 2}, // leaving is final
        {1, 7, 1}, {0, -1, 0},            // not a run state
    };
    EventLog log;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.from << " -> " << row.value);
        ScriptedState state(&log, "s", true);
        state.SetRunState(row.from);
        ASSERT_EQ(state.GetRunState(), row.from);
        state.SetRunState(row.value);
        EXPECT_EQ(state.GetRunState(), row.expected);
    }
}

TEST(AppStateRunState, EnterStartsEveryEntryAtEntering) {
    EventLog log;
    Vant::AppMsm msm;
    ScriptedState state(&log, "s", true);
    state.SetRunState(AppState::kLeaving);
    state.Enter(msm);
    EXPECT_EQ(state.GetRunState(), AppState::kEntering);
    EXPECT_FALSE(state.HasEntered());
    EXPECT_TRUE(state.IsActive());
    EXPECT_EQ(state.GetMsm(), &msm);
}

TEST(AppStateMainThread, StepsEnterThenUpdateThenLeaveOnTheCallingThread) {
    EventLog log;
    Vant::AppMsm msm;
    ScriptedState state(&log, "s", true);
    state.Step(0.5f); // not entered: nothing
    EXPECT_EQ(state.enters, 0);

    state.Enter(msm);
    state.Step(0.5f);
    EXPECT_EQ(state.enters, 1);
    EXPECT_EQ(state.GetRunState(), AppState::kRunning);
    state.Step(0.25f);
    state.Stop(); // no thread: changes nothing
    state.Step(0.125f);
    EXPECT_EQ(state.Dts(), (std::vector<float>{0.25f, 0.125f}));

    state.SetRunState(AppState::kLeaving);
    state.Step(1.0f);
    EXPECT_EQ(state.leaves, 1);
    EXPECT_FALSE(state.IsActive());
    state.Step(1.0f);
    EXPECT_EQ(state.leaves, 1);
    EXPECT_EQ(state.leaveThread, std::this_thread::get_id());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"s enter", "s leave"}));
}

void FailEntering() {
    dup2(2, 1); // the log writes to standard output; the death test reads standard error
    EventLog log;
    Vant::AppMsm msm;
    ScriptedState state(&log, "s", true);
    state.onEnter = [] { return 3; };
    state.Enter(msm);
    state.Step(0.0f);
}

TEST(AppStateDeathTest, FailedEnterIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(FailEntering(), "VANT_ABORT\\( ERROR: AppState enter failed \\)");
}

// Paces a threaded state on a clock that jumps: the state leaves after `updates` updates.
std::vector<float> RunPaced(float rate, int updates, FakeClock& clock, const std::function<void(int)>& work) {
    EventLog log;
    Vant::AppMsm msm;
    ScriptedState state(&log, "paced", false, rate);
    state.SetLoopClock(&clock);
    int count = 0;
    state.onUpdate = [&](float) {
        work(++count);
        if (count == updates)
            state.SetRunState(AppState::kLeaving);
    };
    state.Enter(msm);
    EXPECT_TRUE(WaitUntil([&] { return !state.IsActive(); }));
    state.Stop();
    return state.Dts();
}

TEST(AppStatePacing, UpdatesComeOnePeriodApartInWholeMicroseconds) {
    struct Row {
        float rate;
        std::int64_t periodNs;
    };
    const Row rows[] = {{30.0f, 33'333'000}, {61.0f, 16'393'000}, {120.0f, 8'333'000}, {10000.0f, 100'000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rate);
        FakeClock clock;
        const std::vector<float> dts = RunPaced(row.rate, 3, clock, [](int) {});
        ASSERT_EQ(dts.size(), 3u);
        for (float dt : dts)
            EXPECT_FLOAT_EQ(dt, static_cast<float>(row.periodNs * 1e-9));
        // Each sleep runs to one period after the previous update began.
        const std::vector<std::int64_t> sleeps = clock.Sleeps();
        ASSERT_EQ(sleeps.size(), 3u);
        for (std::size_t i = 0; i < sleeps.size(); ++i)
            EXPECT_EQ(sleeps[i], FakeClock::kStart + static_cast<std::int64_t>(i + 1) * row.periodNs);
    }
}

TEST(AppStatePacing, ALateUpdateIsFollowedAtOnceWithAClampedDt) {
    FakeClock clock;
    // The first update takes 100 ms; the second starts without sleeping and gets 1/15 s, not 0.1 s.
    const std::vector<float> dts = RunPaced(30.0f, 3, clock, [&](int count) {
        if (count == 1)
            clock.Advance(100 * kMillisecond);
    });
    EXPECT_EQ(dts, (std::vector<float>{0.033333f, 0.06666667f, 0.033333f}));
    const std::vector<std::int64_t> sleeps = clock.Sleeps();
    ASSERT_EQ(sleeps.size(), 2u) << "no sleep before the update that follows the late one";
    EXPECT_EQ(sleeps[1], FakeClock::kStart + 133'333'000 + 33'333'000);
}

// A state whose thread waits at the gate while it names itself, before it looks at its run state.
class GatedState : public ScriptedState {
public:
    GatedState(EventLog* log, Gate* gate) : ScriptedState(log, "gated"), m_gate(gate) {}
    const char* GetTypeName() const override {
        m_gate->Wait();
        return "GatedState";
    }

private:
    Gate* m_gate;
};

TEST(AppStateThread, LeavingBeforeTheThreadBeginsSkipsEnterButStillLeaves) {
    EventLog log;
    Gate gate;
    Vant::AppMsm msm;
    GatedState state(&log, &gate);
    state.Enter(msm);
    state.SetRunState(AppState::kLeaving);
    gate.Open();
    state.Stop();
    EXPECT_EQ(state.enters, 0);
    EXPECT_EQ(state.updates, 0);
    EXPECT_EQ(state.leaves, 1);
    EXPECT_FALSE(state.IsActive());
}

TEST(AppStateThread, HooksRunOnTheStateThreadAndStopWaitsForLeave) {
    EventLog log;
    Vant::AppMsm msm;
    ScriptedState state(&log, "worker", false, 1000.0f);
    state.Enter(msm);
    ASSERT_TRUE(WaitUntil([&] { return state.updates >= 2; }));
    state.Stop();
    EXPECT_EQ(state.leaves, 1);
    EXPECT_FALSE(state.IsActive());
    EXPECT_NE(state.enterThread, std::this_thread::get_id());
    EXPECT_EQ(state.enterThread, state.leaveThread);
}

TEST(AppStateThread, OfTwoConcurrentStopsOneWaitsAndTheOtherReturnsAtOnce) {
    EventLog log;
    Gate leaveStarted;
    Gate leaveMayEnd;
    Vant::AppMsm msm;
    ScriptedState state(&log, "slow", false, 1000.0f);
    state.onLeave = [&] {
        leaveStarted.Open();
        leaveMayEnd.Wait();
    };
    state.Enter(msm);
    ASSERT_TRUE(WaitUntil([&] { return state.enters == 1; }));

    std::atomic<bool> firstReturned{false};
    std::thread first([&] {
        state.Stop();
        firstReturned = true;
    });
    ASSERT_TRUE(leaveStarted.Wait());
    state.Stop(); // the other caller: OnLeave is still running
    EXPECT_FALSE(firstReturned);
    EXPECT_TRUE(state.IsActive());

    leaveMayEnd.Open();
    first.join();
    EXPECT_TRUE(firstReturned);
    EXPECT_EQ(state.leaves, 1);
    EXPECT_FALSE(state.IsActive());
}

TEST(AppStateThread, AStateThatFinishedByItselfCanBeEnteredAgain) {
    EventLog log;
    Vant::AppMsm msm;
    ScriptedState state(&log, "again", false, 1000.0f);
    state.onUpdate = [&](float) { state.SetRunState(AppState::kLeaving); };
    for (int entry = 1; entry <= 2; ++entry) {
        state.Enter(msm);
        ASSERT_TRUE(WaitUntil([&] { return state.leaves == entry; }));
        ASSERT_TRUE(WaitUntil([&] { return !state.IsActive(); }));
    }
    EXPECT_EQ(state.enters, 2);
    EXPECT_EQ(state.leaves, 2);
}

} // namespace
