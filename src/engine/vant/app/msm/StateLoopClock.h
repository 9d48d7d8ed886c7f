#pragma once

#include <cstdint>

namespace Vant {

// Time source and sleeper of the application states' loops, in steady nanoseconds. A state or the
// framework given none uses the process's steady clock; tests hand in their own to pace loops
// without waiting. Called from the threads that run the loops, so implementations are thread-safe.
class StateLoopClock {
public:
    StateLoopClock() = default;
    StateLoopClock(const StateLoopClock&) = delete;
    StateLoopClock& operator=(const StateLoopClock&) = delete;
    virtual ~StateLoopClock();

    virtual std::int64_t Now() = 0;
    // Returns once Now() has reached `time` (at once when it has already).
    virtual void SleepUntil(std::int64_t time) = 0;

    // The steady clock of the process.
    static StateLoopClock& GetSystem();
};

} // namespace Vant
