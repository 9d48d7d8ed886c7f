#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "marrowlance/app/LogicStepClock.h"

namespace LogicStepClockTest {

using Marrowlance::LogicStepClock;

struct StepRecorder {
    std::vector<float> seconds;
    static void Record(void* context, float stepSeconds) {
        static_cast<StepRecorder*>(context)->seconds.push_back(stepSeconds);
    }
};

TEST(LogicStepClock, StepLengthsByFactor) {
    struct Case {
        float factor;
        std::int64_t gameStep;
        std::int64_t realStep;
    };
    const Case cases[] = {
        {0.0f, 0, 33333},
        {0.25f, 8333, 33333},
        {0.5f, 16666, 33333},
        {1.0f, 33333, 33333},
        {2.0f, 33333, 16666},
        {4.0f, 33333, 8333},
        // Not a usable factor: the game stands still, the steps still consume real time.
        {-1.0f, 0, 33333},
        {std::numeric_limits<float>::quiet_NaN(), 0, 33333},
        // Beyond 33333.336 the real step would be 0 and the loop would never drain: at least 1 µs.
        {1.0e6f, 33333, 1},
        {std::numeric_limits<float>::infinity(), 33333, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        const Marrowlance::LogicStepLengths lengths = LogicStepClock::ComputeLengths(c.factor);
        EXPECT_EQ(lengths.gameStep, c.gameStep);
        EXPECT_EQ(lengths.realStep, c.realStep);
        // The step time a world is given turns back into the same microseconds.
        EXPECT_EQ(Marrowlance::StepSecondsToMicroseconds(static_cast<float>(lengths.gameStep) * 0.000001f),
                  lengths.gameStep);
    }
    // Truncation, as a plain cast does, would lose a microsecond of every such step.
    volatile float stepSeconds = 32500.0f * 0.000001f;
    EXPECT_EQ(static_cast<std::int64_t>(stepSeconds * 1000000.0f), 32499);
}

// Feeds whole frames of 1/15 s until the backlog holds at least `steps` standard steps.
std::int64_t FillBacklog(LogicStepClock& clock, int steps) {
    while (clock.GetAccumulator() < steps * 33333)
        clock.AddFrameTime(1.0f / 15.0f);
    return clock.GetAccumulator();
}

TEST(LogicStepClock, TheCapBoundsAnUpdateAndDropsTheBacklog) {
    struct Case {
        const char* name;
        float factor;
        std::int32_t cap;
        bool capped; // the backlog is dropped
    };
    const Case cases[] = {
        {"default cap", 1.0f, 2, true},
        {"0 acts as 1", 1.0f, 0, true},
        {"negative lifts the cap", 1.0f, -1, false},
        {"fast game, no cap", 4.0f, -1, false},
        {"slow game, cap 2", 0.25f, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogicStepClock clock;
        const std::int64_t backlog = FillBacklog(clock, 5);
        const Marrowlance::LogicStepLengths lengths = LogicStepClock::ComputeLengths(c.factor);
        StepRecorder recorder;
        const Marrowlance::LogicStepRun run = clock.RunSteps(lengths, c.cap, &StepRecorder::Record, &recorder);
        std::uint32_t expected = 0;
        std::int64_t left = backlog;
        do {
            left -= lengths.realStep;
            ++expected;
        } while (left >= LogicStepClock::kStepThreshold && (c.cap < 0 || expected < static_cast<std::uint32_t>(c.cap)));
        if (c.capped) {
            EXPECT_EQ(expected, static_cast<std::uint32_t>(c.cap == 0 ? 1 : c.cap)) << "the backlog outlasts the cap";
        }
        EXPECT_EQ(run.count, expected);
        EXPECT_EQ(recorder.seconds.size(), expected);
        EXPECT_EQ(run.gameTime, lengths.gameStep * expected);
        EXPECT_EQ(clock.GetAccumulator(), c.capped ? 0 : left);
        for (float seconds : recorder.seconds)
            EXPECT_EQ(seconds, static_cast<float>(lengths.gameStep) * 0.000001f) << "every step is the same";
    }
}

TEST(LogicStepClock, AShortFrameStillRunsOneStepAndOwesTheRest) {
    LogicStepClock clock;
    EXPECT_FLOAT_EQ(clock.AddFrameTime(0.01f), 0.005f);
    EXPECT_EQ(clock.GetAccumulator(), 5000);
    StepRecorder recorder;
    const auto run = clock.RunSteps(LogicStepClock::ComputeLengths(1.0f), 2, &StepRecorder::Record, &recorder);
    EXPECT_EQ(run.count, 1u);
    EXPECT_EQ(clock.GetAccumulator(), 5000 - 33333) << "negative until later frames pay it back";
}

TEST(LogicStepClock, FrameTimeIsClampedAndSmoothedHalfWay) {
    struct Case {
        float dt;
        float smoothed; // after one frame from 0
    };
    const Case cases[] = {{0.5f, 1.0f / 30.0f},
                          {1.0f / 15.0f, 1.0f / 30.0f},
                          {0.02f, 0.01f},
                          {-1.0f, 0.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        LogicStepClock clock;
        EXPECT_NEAR(clock.AddFrameTime(c.dt), c.smoothed, 1e-6f);
        EXPECT_EQ(clock.GetAccumulator(), static_cast<std::int64_t>(clock.GetSmoothedFrameTime() * 1000000.0f));
    }
    LogicStepClock clock;
    clock.AddFrameTime(0.5f);
    EXPECT_NEAR(clock.AddFrameTime(0.5f), 0.05f, 1e-6f) << "half way from 1/30 toward 1/15";
}

TEST(LogicStepClock, TwoMachinesWithDifferentFrameTimesAdvanceTheSameStepsOfGameTime) {
    // Frame times decide how many steps run, never how long one is: the logic clock of each step is
    // the same, so a seeded run steps identically wherever it runs.
    const std::vector<float> fast(60, 1.0f / 120.0f), slow(20, 1.0f / 20.0f);
    for (const std::vector<float>* frames : {&fast, &slow}) {
        LogicStepClock clock;
        StepRecorder recorder;
        for (float dt : *frames) {
            clock.AddFrameTime(dt);
            clock.RunSteps(LogicStepClock::ComputeLengths(2.0f), 2, &StepRecorder::Record, &recorder);
        }
        for (float seconds : recorder.seconds)
            EXPECT_EQ(Marrowlance::StepSecondsToMicroseconds(seconds), 33333);
    }
}

} // namespace LogicStepClockTest
