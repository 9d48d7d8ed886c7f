#pragma once

#include <cstdint>

namespace Marrowlance {

// The lengths of one fixed logic step, in whole microseconds: the game time it advances and the real
// time it consumes from the accumulator.
struct LogicStepLengths {
    std::int64_t gameStep = 0;
    std::int64_t realStep = 0;
};

// What one update's step loop did.
struct LogicStepRun {
    std::uint32_t count = 0;
    // Game time the steps advanced, in microseconds.
    std::int64_t gameTime = 0;
};

// The fixed-step timing of the gameplay logic: 1/30 s of game time per step, the number of steps
// an update runs decided by an accumulator of smoothed real frame time. Each step's length depends
// only on the speed factor, never on the frame time, so a seeded run advances its logic clock by the
// same steps on any machine. One clock lives for the process and carries over between games.
class LogicStepClock {
public:
    static constexpr float kStepMicroseconds = 33333.336f;
    static constexpr float kFrameTimeClamp = 0.06666667f;
    // A further step in the same update needs at least this much left in the accumulator.
    static constexpr std::int64_t kStepThreshold = 33333;

    using StepFunction = void (*)(void* context, float stepSeconds);

    // Step lengths for a speed factor. A factor that is not a number or below zero counts as 0 (the
    // game stands still while steps still run). The real step is at least 1 µs, so that the step
    // loop ends without a cap even at absurd speeds.
    static LogicStepLengths ComputeLengths(float factor);

    // Smooths the frame time (clamped to 1/15 s; a negative or not-a-number dt counts as 0) and adds
    // it to the accumulator. Returns the smoothed time in seconds.
    float AddFrameTime(float dt);
    // Runs at least one step; then stops when `cap` steps ran (compared as unsigned: 0 acts as 1, a
    // negative cap lifts it), dropping the rest of the backlog, or when less than a step is left.
    LogicStepRun RunSteps(const LogicStepLengths& lengths, std::int32_t cap, StepFunction step, void* context);

    float GetSmoothedFrameTime() const { return m_smoothed; }
    std::int64_t GetAccumulator() const { return m_accumulator; }

    // The process's clock; only the gameplay state's thread uses it.
    static LogicStepClock& GetProcessClock();

private:
    float m_smoothed = 0.0f;
    std::int64_t m_accumulator = 0;
};

// Microseconds of a step's length in seconds, rounded to the nearest: a float of whole microseconds
// times 1e6 may land just below the whole number, and truncation would lose one per step.
std::int64_t StepSecondsToMicroseconds(float seconds);

} // namespace Marrowlance
