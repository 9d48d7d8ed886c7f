#include "vuz/vant/base/Stopwatch.h"

#include <chrono>

namespace Vant {

std::int64_t Stopwatch::Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

float Stopwatch::Lap() {
    const std::int64_t elapsed = Now() - m_start;
    m_start = Now();
    return static_cast<float>(static_cast<double>(elapsed) * 1e-9);
}

float Stopwatch::GetSecondsSinceStart() const {
    return static_cast<float>(static_cast<double>(Now() - m_start) * 1e-9);
}

} // namespace Vant
