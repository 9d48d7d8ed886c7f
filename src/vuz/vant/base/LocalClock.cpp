#include "vuz/vant/base/LocalClock.h"

#include <atomic>
#include <ctime>

namespace Vant {
namespace {

std::atomic<LocalClockSource> g_source{nullptr};

void SystemLocalClock(int& hours, int& minutes, int& seconds) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    hours = local.tm_hour;
    minutes = local.tm_min;
    seconds = local.tm_sec;
}

} // namespace

void GetLocalClockTime(int& hours, int& minutes, int& seconds) {
    LocalClockSource source = g_source.load(std::memory_order_acquire);
    (source ? source : SystemLocalClock)(hours, minutes, seconds);
}

void SetLocalClockSource(LocalClockSource source) { g_source.store(source, std::memory_order_release); }

} // namespace Vant
