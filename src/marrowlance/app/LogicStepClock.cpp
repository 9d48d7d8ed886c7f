#include "marrowlance/app/LogicStepClock.h"

#include <cmath>

namespace Marrowlance {

LogicStepLengths LogicStepClock::ComputeLengths(float factor) {
    if (!(factor >= 0.0f))
        factor = 0.0f;
    LogicStepLengths lengths;
    if (factor > 1.0f) {
        lengths.gameStep = static_cast<std::int64_t>(kStepMicroseconds);
        lengths.realStep = static_cast<std::int64_t>(kStepMicroseconds / factor);
    } else {
        lengths.gameStep = static_cast<std::int64_t>(kStepMicroseconds * factor);
        lengths.realStep = static_cast<std::int64_t>(kStepMicroseconds);
    }
    if (lengths.realStep < 1)
        lengths.realStep = 1;
    return lengths;
}

float LogicStepClock::AddFrameTime(float dt) {
    float clamped = dt > kFrameTimeClamp ? kFrameTimeClamp : dt;
    if (!(clamped > 0.0f))
        clamped = 0.0f;
    m_smoothed = (m_smoothed + clamped) * 0.5f;
    m_accumulator += static_cast<std::int64_t>(m_smoothed * 1000000.0f);
    return m_smoothed;
}

LogicStepRun LogicStepClock::RunSteps(const LogicStepLengths& lengths, std::int32_t cap, StepFunction step,
                                      void* context) {
    LogicStepRun run;
    const float stepSeconds = static_cast<float>(lengths.gameStep) * 0.000001f;
    while (true) {
        step(context, stepSeconds);
        m_accumulator -= lengths.realStep;
        ++run.count;
        run.gameTime += lengths.gameStep;
        if (run.count >= static_cast<std::uint32_t>(cap)) {
            m_accumulator = 0;
            break;
        }
        if (m_accumulator < kStepThreshold)
            break;
    }
    return run;
}

LogicStepClock& LogicStepClock::GetProcessClock() {
    static LogicStepClock clock;
    return clock;
}

std::int64_t StepSecondsToMicroseconds(float seconds) {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1000000.0));
}

} // namespace Marrowlance
