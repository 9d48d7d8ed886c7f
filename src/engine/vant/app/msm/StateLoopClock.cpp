#include "engine/vant/app/msm/StateLoopClock.h"

#include <chrono>
#include <thread>

namespace Vant {
namespace {

class SystemStateLoopClock final : public StateLoopClock {
public:
    std::int64_t Now() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void SleepUntil(std::int64_t time) override {
        std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(time)));
    }
};

} // namespace

StateLoopClock::~StateLoopClock() = default;

StateLoopClock& StateLoopClock::GetSystem() {
    static SystemStateLoopClock clock;
    return clock;
}

} // namespace Vant
