#pragma once

#include <cstdint>

namespace Vant {

// Wall-clock duration between two points of the program on the monotonic clock.
class Stopwatch {
public:
    // Nanoseconds of the monotonic clock.
    static std::int64_t Now();

    void Start() { m_start = Now(); }
    void Stop() { m_stop = Now(); }

    // Reads only the stored stamps: call Stop first.
    float GetElapsedSeconds() const { return static_cast<float>(static_cast<double>(m_stop - m_start) * 1e-9); }

    // Seconds since the start, then restarts. The time between the two clock readings belongs to neither lap.
    float Lap();

    // Seconds from the start to now; the start stays.
    float GetSecondsSinceStart() const;
    float GetElapsed() const { return GetSecondsSinceStart(); }

    std::int64_t GetStart() const { return m_start; }
    std::int64_t GetStop() const { return m_stop; }

private:
    std::int64_t m_start = 0;
    std::int64_t m_stop = 0;
};

} // namespace Vant
