#include "gameplay/vant/entity/component/LogicClock.h"

#include <atomic>

namespace Vant {
namespace {

constinit std::atomic<std::int64_t> g_logicTime{0};

} // namespace

std::int64_t GetLogicTime() { return g_logicTime.load(std::memory_order_relaxed); }

void SetLogicTime(std::int64_t microseconds) { g_logicTime.store(microseconds, std::memory_order_relaxed); }

} // namespace Vant
