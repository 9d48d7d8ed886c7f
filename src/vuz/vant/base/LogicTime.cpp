#include "vuz/vant/base/LogicTime.h"

#include <atomic>

namespace Vant {
namespace {

std::atomic<std::uint64_t> g_logicTime{0};

} // namespace

std::uint64_t GetLogicTime() { return g_logicTime.load(std::memory_order_relaxed); }

void SetLogicTime(std::uint64_t microseconds) { g_logicTime.store(microseconds, std::memory_order_relaxed); }

std::uint64_t AdvanceLogicTime(std::uint64_t microseconds) {
    return g_logicTime.fetch_add(microseconds, std::memory_order_relaxed) + microseconds;
}

} // namespace Vant
